// AnimationPlayer: states by name, each track kind, looping and holding, unknown states, time scale.
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/animation_player.h"
#include "engine/core/time.h"
#include "engine/headless/headless_runner.h"
#include "engine/scene/scene_manager.h"

using namespace engine;

namespace {

// Plays named states on an AnimationPlayer under a headless runner and reads the resulting sprite,
// transform, colour and active flag after a counted number of frames. The key helpers fill one
// value each on top of a bare timed key, and Fixture turns such keys into four states on one
// object with a child. A frame is 0.125 s, which a float holds exactly, so state times can be
// compared with plain equality.
AssetRef<Sprite> MakeSprite(const char* name) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    return s;
}

AnimationKey At(float time) {
    AnimationKey k;
    k.time = time;
    return k;
}
AnimationKey SpriteKey(float time, AssetRef<Sprite> s) {
    AnimationKey k = At(time);
    k.sprite = std::move(s);
    return k;
}
AnimationKey VectorKey(float time, Vec3 v) {
    AnimationKey k = At(time);
    k.vector = v;
    return k;
}
AnimationKey ActiveKey(float time, bool active) {
    AnimationKey k = At(time);
    k.active = active;
    return k;
}

// A character visual: frames at 4 a second for "Walk" (looping), a one-second "Jump" that lifts
// and squashes the body, and a "Coffin_End" that fades, then hides the lid child.
struct Fixture {
    // Members are initialised in declaration order, so the runner exists before the initialisers
    // below create objects, and visual exists before the lid and renderer that need it.
    HeadlessRunner runner{Eighths()};
    AssetRef<Sprite> f0 = MakeSprite("walk0"), f1 = MakeSprite("walk1"), idle = MakeSprite("idle");
    SceneObject* visual = CreateObject("visual");
    SceneObject* lid = CreateObject("lid", visual);
    SpriteRenderer* renderer = visual->AddComponent<SpriteRenderer>();
    AnimationPlayer* player = nullptr;

    static HeadlessRunner::Options Eighths() {
        HeadlessRunner::Options o;
        o.frameDelta = 0.125f;
        return o;
    }

    Fixture() {
        auto c = std::make_shared<AnimationController>();
        AnimationClip walk;
        walk.name = "Walk";
        walk.loop = true;
        // At 4 frames a second each sprite shows for 0.25 s, so the second one appears at 0.25 s
        // although its key says 1, and the loop is 0.5 s long.
        walk.frameRate = 4;
        walk.tracks.push_back({AnimationTrackKind::SpriteFrame, "", {SpriteKey(0, f0), SpriteKey(1, f1)}});
        AnimationClip idleClip;
        idleClip.name = "Idle";
        idleClip.tracks.push_back({AnimationTrackKind::SpriteFrame, "", {SpriteKey(0, idle)}});
        AnimationClip jump;
        jump.name = "Jump";
        jump.tracks.push_back({AnimationTrackKind::LocalPosition, "", {VectorKey(0, {0, 0, 0}), VectorKey(1, {0, 2, 0})}});
        // The scale keys end at 0.5 s while the position keys run to 1 s, so the scale has to hold
        // its last key for the second half of the jump.
        jump.tracks.push_back({AnimationTrackKind::LocalScale, "", {VectorKey(0, {1, 1, 1}), VectorKey(0.5f, {2, 0.5f, 1})}});
        AnimationClip end;
        end.name = "Coffin_End";
        // The first key keeps the default colour, whose alpha the fade test relies on being 1;
        // only the second key sets a colour, with alpha 0.
        AnimationKey opaque = At(0), clear = At(1);
        clear.color = {1, 1, 1, 0};
        end.tracks.push_back({AnimationTrackKind::Color, "", {opaque, clear}});
        // An empty target means the player's own object; a name picks the child called that.
        end.tracks.push_back({AnimationTrackKind::Active, "lid", {ActiveKey(0, true), ActiveKey(0.5f, false)}});
        c->states = {idleClip, walk, jump, end};
        c->defaultState = "Idle";
        player = visual->AddComponent<AnimationPlayer>();  // enabled at once: plays the default
        player->controller = c;
    }
};

}  // namespace

TEST(AnimationPlayer, TheDefaultStatePlaysWhenFirstEnabled) {
    HeadlessRunner runner;
    auto c = std::make_shared<AnimationController>();
    AnimationClip idle;
    idle.name = "Idle";
    auto sprite = MakeSprite("idle");
    idle.tracks.push_back({AnimationTrackKind::SpriteFrame, "", {SpriteKey(0, sprite)}});
    c->states = {idle};
    c->defaultState = "Idle";
    SceneObject* o = CreateObject("visual");
    // Kept inactive until the controller is set, so that activation itself finds a default state
    // to play. No frame is stepped before the checks.
    o->SetActive(false);
    auto* r = o->AddComponent<SpriteRenderer>();
    o->AddComponent<AnimationPlayer>()->controller = c;
    o->SetActive(true);
    EXPECT_EQ(o->GetComponent<AnimationPlayer>()->currentState(), "Idle");
    EXPECT_EQ(r->sprite, sprite);
}

TEST(AnimationPlayer, SpriteFramesStepAtTheFrameRateAndLoop) {
    Fixture f;
    f.player->Play("Walk");
    EXPECT_EQ(f.renderer->sprite, f.f0);  // the first pose at once
    // State times are 0.125, 0.25, 0.375, 0.5, 0.625 and 0.75 s; 0.5 wraps to the start of the
    // loop and shows f0 again.
    const AssetRef<Sprite> expected[] = {f.f0, f.f1, f.f1, f.f0, f.f0, f.f1};  // after each eighth
    for (const auto& s : expected) {
        f.runner.Step(1);
        EXPECT_EQ(f.renderer->sprite, s) << f.player->stateTime();
    }
    EXPECT_TRUE(f.player->isPlaying());
}

TEST(AnimationPlayer, PositionAndScaleInterpolateAndANonLoopingStateHoldsItsLastPose) {
    Fixture f;
    f.player->Play("Jump");
    f.runner.Step(2);  // 0.25 s
    // A quarter of the way to height 2 is 0.5. The scale is already half way along its shorter
    // track: x from 1 to 2 gives 1.5, y from 1 to 0.5 gives 0.75.
    EXPECT_NEAR(f.visual->transform().localPosition().y, 0.5f, 1e-5f);
    EXPECT_NEAR(f.visual->transform().localScale().x, 1.5f, 1e-5f);
    EXPECT_NEAR(f.visual->transform().localScale().y, 0.75f, 1e-5f);
    // Fourteen frames make 1.75 s, well past the one-second end.
    f.runner.Step(12);
    EXPECT_FALSE(f.player->isPlaying());
    EXPECT_EQ(f.visual->transform().localPosition(), Vec3(0, 2, 0));
    EXPECT_EQ(f.visual->transform().localScale(), Vec3(2, 0.5f, 1));
}

TEST(AnimationPlayer, ColourFadesAndAChildIsHiddenOnItsKey) {
    Fixture f;
    f.player->Play("Coffin_End");
    f.runner.Step(2);
    EXPECT_NEAR(f.renderer->color.a, 0.75f, 1e-5f);
    EXPECT_TRUE(f.lid->activeSelf());
    // This lands exactly on 0.5 s, so the key must take effect at its own time and not a frame
    // later.
    f.runner.Step(2);
    EXPECT_FALSE(f.lid->activeSelf());
}

TEST(AnimationPlayer, PlayingAStateAgainRestartsIt) {
    Fixture f;
    f.player->Play("Jump");
    // Half a second in, the body is off the ground, so the zeros below can only come from the
    // restart, which resets time and pose without a step.
    f.runner.Step(4);
    f.player->Play("Jump");
    EXPECT_EQ(f.player->stateTime(), 0);
    EXPECT_EQ(f.visual->transform().localPosition().y, 0);
}

TEST(AnimationPlayer, AnUnknownStateWarnsAndKeepsTheCurrentOne) {
    Fixture f;
    f.player->Play("Walk");
    f.player->Play("Run");
    EXPECT_TRUE(f.runner.log().Contains(LogType::Warning, "AnimationPlayer on \"visual\": no state named \"Run\""));
    EXPECT_EQ(f.player->currentState(), "Walk");
}

TEST(AnimationPlayer, TimeScaleZeroAndAnInactiveObjectFreezeTheState) {
    Fixture f;
    f.player->Play("Jump");
    f.runner.Step(2);
    Time::SetTimeScale(0);
    f.runner.Step(4);
    EXPECT_EQ(f.player->stateTime(), 0.25f);
    // Restored first, so that the second freeze is due to the inactive object alone.
    Time::SetTimeScale(1);
    f.visual->SetActive(false);
    f.runner.Step(4);
    EXPECT_EQ(f.player->stateTime(), 0.25f);
    // Reactivation resumes Jump where it stood instead of starting the default: 0.25 s plus two
    // frames is 0.5 s.
    f.visual->SetActive(true);
    f.runner.Step(2);
    EXPECT_EQ(f.player->stateTime(), 0.5f);
}
