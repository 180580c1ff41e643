// The SizeDelta track: an interface element's rectangle grows between keys while its children keep
// their own scale; an object without a RectTransform is left alone.
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/animation_player.h"
#include "engine/headless/headless_runner.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/rect_transform.h"

using namespace engine;

// Plays one clip whose two SizeDelta tracks carry the same keys, one aimed at an object with a
// RectTransform and one at an object without, and checks the size at the start, half way and after
// the end.
TEST(SizeDeltaTrack, GrowsTheRectangleWithoutScalingChildren) {
    HeadlessRunner::Options o;
    o.frameDelta = 0.125f;
    HeadlessRunner runner(o);
    auto controller = std::make_shared<AnimationController>();
    AnimationClip clip;
    clip.name = "Open";
    AnimationTrack track;
    track.kind = AnimationTrackKind::SizeDelta;
    track.target = "Circle";
    // Gives two keys, (0, 0) at 0 s and (400, 200) at 1 s; the height is half the width.
    for (auto [t, size] : {std::pair{0.0f, 0.0f}, {1.0f, 400.0f}}) {
        AnimationKey k;
        k.time = t;
        k.vector = {size, size / 2, 0};
        track.keys.push_back(k);
    }
    clip.tracks.push_back(track);
    // Copied after the keys are filled in, so both tracks have the same ones.
    AnimationTrack plain = track;
    plain.target = "Plain";
    clip.tracks.push_back(plain);
    controller->states.push_back(clip);

    SceneObject* root = CreateObject("overlay");
    SceneObject* circle = CreateObject("Circle", root);
    auto* rect = circle->AddComponent<RectTransform>();
    SceneObject* child = CreateObject("Cover", circle);
    CreateObject("Plain", root);
    auto* player = root->AddComponent<AnimationPlayer>();
    player->controller = controller;
    player->Play("Open");
    EXPECT_EQ(rect->sizeDelta, (Vec2{0, 0}));
    // Four frames of 0.125 s reach 0.5 s, half of 400 by 200.
    runner.Step(4);
    EXPECT_EQ(rect->sizeDelta, (Vec2{200, 100}));
    // Now at 1.5 s, past the last key, whose size is held.
    runner.Step(8);
    EXPECT_EQ(rect->sizeDelta, (Vec2{400, 200}));
    EXPECT_EQ(circle->transform().localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(child->transform().localScale(), (Vec3{1, 1, 1}));
    EXPECT_TRUE(runner.log().Lines().empty()) << "a track on an object without a rectangle does nothing, silently";
}
