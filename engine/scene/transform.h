// Transform: an object's place in the hierarchy: local position, z rotation (degrees) and local scale,
// with world values cached and invalidated down the hierarchy when anything above changes.
//
// The z of a position is kept and passed through (it orders drawing, and a teleport puts the character
// back at z 0); rotations are about z only.
#pragma once
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& gameObject() const { return *owner_; }
    Transform* parent() const;

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    float localRotationZ() const { return localRotation_; }
    void SetLocalRotationZ(float degrees);
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);

    Vec3 position() const;
    void SetPosition(Vec3 world);
    // Sets the world x and y and keeps z; on a root whose world values are cached they stay cached
    // (what physics writes back to every moving body after each step).
    void SetPositionXY(Vec2 world);
    float rotationZ() const;  // world z rotation, degrees
    void SetRotationZ(float degrees);
    Vec3 lossyScale() const;  // world scale (exact for unrotated or uniformly scaled parents)

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    void Translate(Vec3 delta) { SetPosition(position() + delta); }

    // Counts changes of this transform's world values (its own or an ancestor's). Physics compares it
    // to find static and kinematic bodies that were moved by code.
    std::uint32_t Version() const { return version_; }

private:
    friend class SceneObject;
    void Invalidate();
    void Changed();  // counts a change of the world values, tells the watcher and marks everything below
    void InvalidateChildren();  // apart from Changed, so a change with no children skips the recursion
    void Refresh() const;

    SceneObject* owner_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    std::uint32_t version_ = 0;

    mutable bool dirty_ = true;
    mutable Vec3 worldPosition_{};
    mutable float worldRotation_ = 0;
    mutable Vec3 worldScale_{1, 1, 1};
    mutable float cos_ = 1, sin_ = 0;  // of trigRotation_
    mutable float trigRotation_ = 0;
};

}  // namespace engine
