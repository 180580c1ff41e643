// The bounds content is held to when it is loaded, so that whatever loads can be simulated and drawn:
// Box2D asserts on non-finite or enormous coordinates and sizes, and deep trees and chains would be
// walked by recursion elsewhere. Each bound is far beyond what a level needs.
#pragma once
#include <cstddef>

namespace engine {

// Any number of a field or an object key in a content file: a position, a size, a speed, a time.
inline constexpr double kMaxContentNumber = 1e5;
// Where a loaded object may end up, parents' transforms applied: positions within ±kMaxWorldPosition
// (Box2D's own bound for coordinates it stays precise in), scales within ±kMaxWorldScale, so that a
// collider of the largest size, scaled, stays far below the sizes Box2D's time of impact fails on.
inline constexpr float kMaxWorldPosition = 1e5f;
inline constexpr float kMaxWorldScale = 100;
// Objects inside one another, counting from the root of the scene or template tree.
inline constexpr int kMaxObjectDepth = 64;
// Resources loading resources (a level placing a template placing a template ...).
inline constexpr std::size_t kMaxResourceNesting = 32;

}  // namespace engine
