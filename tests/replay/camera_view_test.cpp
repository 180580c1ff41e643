// The view as the player gets it: shipped levels played from scripts through the game's own scene,
// pressed on the real hold buttons, frame by frame at the game's frames (1/60 s, physics at 0.02 s),
// on the screen shapes the game supports. Each frame is looked at as the screen shows it: the view's
// centre and size, the character, and the three buttons' rectangles as the interface lays them out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/game_setup.h"
#include "app/replay/input_script.h"
#include "app/replay/level_run.h"
#include "app/replay/script_presser.h"
#include "engine/headless/headless_runner.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "flow/camera_follow.h"
#include "gameplay/core/ground.h"
#include "gameplay/core/jump.h"
#include "gameplay/core/move.h"

namespace {

struct Shape {
    const char* name;
    int width, height;
};
void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }

constexpr Shape kShapes[] = {
    {"portrait_window", 540, 960}, {"tall_phone", 390, 844}, {"landscape_window", 960, 540}, {"tablet_4_3", 768, 1024}};

constexpr float kRunSpeed = 4;  // the character's run, world units per second

// One frame as the screen showed it. Heights on screen are pixels from the bottom edge.
struct Seen {
    long long frame = 0;
    const engine::SceneObject* character = nullptr;  // a restart makes a new one
    engine::Vec3 body;                               // the character's position
    bool onGround = false;
    int direction = 0;  // the run's direction this frame
    bool playing = false;
    engine::Vec2 centre;  // the view's centre, without the shake
    float viewWidth = 0, viewHeight = 0;
    float stripTop = 0;  // the highest top of the three hold buttons
    float ground = 0;    // the height the character last stood at (its feet), on screen
    engine::Rect bodyOnScreen;

    float lead() const { return centre.x - body.x; }
};

// A shipped level in "MainScene" on a headless screen of the shape, with its presses.
class ViewRun {
public:
    ViewRun(const Shape& shape, const std::string& level) : shape_(shape), level_(level), runner_(Screen(shape)) {
        GameSetup::Prepare();
        std::string error;
        run_ = Replay::StartLevelRun(Replay::ParseLevel(level), error, [this] { runner_.Step(1); });
        EXPECT_TRUE(run_) << error;
    }

    // Plays `script` (level frames from 1) until `frames` frames or, with `untilFinish`, the first
    // finish; `each` sees every frame after it ran.
    std::vector<Seen> Play(const std::string& script, long long frames, bool untilFinish = true) {
        std::string error;
        script_ = *Replay::ParseInputScript(script, "script", error);
        Replay::ScriptPresser presser(script_, run_->host);
        std::vector<Seen> seen;
        for (long long f = run_->watch->LevelFrame() + 1; f <= frames; ++f) {
            if (untilFinish && run_->watch->finished()) break;
            presser.Queue(f);
            runner_.Step(1);
            seen.push_back(Look(f));
        }
        return seen;
    }
    // Steps up to `frames` frames until `done`, looking at each.
    void StepUntil(const std::function<bool()>& done, int frames, std::vector<Seen>& seen) {
        for (int i = 0; i < frames && !done(); ++i) {
            runner_.Step(1);
            seen.push_back(Look(0));
        }
    }
    // Taps the button's middle with a finger, then steps `frames` frames.
    void Tap(engine::RectTransform& button, int frames, std::vector<Seen>& seen) {
        const engine::Rect r = button.ScreenRect();
        const engine::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
        runner_.PointerDown(9, at);
        runner_.Step(1);
        runner_.PointerUp(9, at);
        StepUntil([] { return false; }, frames, seen);
    }
    // The level's recorded solution, played to its finish.
    std::vector<Seen> PlaySolution() {
        std::string error;
        auto text =
            Replay::ReadScriptFile(GREMBLE_SOURCE_DIR "/content/solutions/Level/Level_" + level_ + ".txt", error);
        EXPECT_TRUE(text) << error;
        return Play(text ? *text : std::string(), 3600);
    }
    Replay::LevelRun& run() { return *run_; }

private:
    static engine::HeadlessRunner::Options Screen(const Shape& shape) {
        engine::HeadlessRunner::Options o;
        o.screenWidth = shape.width;
        o.screenHeight = shape.height;
        return o;
    }

    Seen Look(long long frame) {
        Seen s;
        s.frame = frame;
        GameController* controller = Replay::HostScene::Controller();
        const auto* follow = engine::FindFirstActive<CameraFollow>();
        const engine::Camera* camera = engine::Camera::main();
        if (!controller || !controller->input || !follow || !camera) return s;
        const engine::SceneObject& character = controller->input->gameObject();
        s.character = &character;
        s.body = character.transform().position();
        // On a floor by contact and by the jump's probes: the contact alone lasts a step into a jump.
        s.onGround = character.GetComponent<Core::Ground>()->OnGround() && character.GetComponent<Core::Jump>()->isGrounded();
        s.direction = character.GetComponent<Core::Move>()->direction();
        s.playing = controller->isRunning;
        const engine::Vec3 c = follow->transform().position();
        s.centre = {c.x, c.y};
        s.viewHeight = 2 * camera->orthographicSize;
        s.viewWidth = s.viewHeight * float(shape_.width) / float(shape_.height);
        for (Replay::Button b : {Replay::Button::Left, Replay::Button::Right, Replay::Button::Jump}) {
            const engine::Rect r = run_->host.button(b).GetComponent<engine::RectTransform>()->ScreenRect();
            s.stripTop = std::max(s.stripTop, r.y + r.height);
        }
        const float feet = s.body.y - 0.5f;
        if (s.onGround || s.character != lastCharacter_) lastGround_ = feet;
        lastCharacter_ = s.character;
        s.ground = OnScreen(s, lastGround_);
        const engine::Vec2 lo{OnScreenX(s, s.body.x - 0.5f), OnScreen(s, feet)};
        const engine::Vec2 hi{OnScreenX(s, s.body.x + 0.5f), OnScreen(s, feet + 1)};
        s.bodyOnScreen = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        return s;
    }
    float OnScreen(const Seen& s, float y) const {
        return (y - (s.centre.y - s.viewHeight / 2)) / s.viewHeight * float(shape_.height);
    }
    float OnScreenX(const Seen& s, float x) const {
        return (x - (s.centre.x - s.viewWidth / 2)) / s.viewWidth * float(shape_.width);
    }

    Shape shape_;
    std::string level_;
    engine::HeadlessRunner runner_;
    std::optional<Replay::LevelRun> run_;
    Replay::InputScript script_;
    const engine::SceneObject* lastCharacter_ = nullptr;
    float lastGround_ = 0;
};

std::string ShapeName(const testing::TestParamInfo<Shape>& info) { return info.param.name; }

class CameraView : public testing::TestWithParam<Shape> {};

}  // namespace

// Running right, the view leads by a sixth of its width: two thirds of it lie ahead of the
// character, so a trap comes into view most of a second before the character reaches it.
TEST_P(CameraView, LooksAheadInTheRunningDirection) {
    const std::vector<Seen> seen = ViewRun(GetParam(), "2").PlaySolution();
    int steady = 0;
    for (std::size_t i = 60; i < seen.size(); ++i) {
        // A second of running right: the turn's ease (if any) is over.
        const bool running = std::all_of(seen.begin() + long(i) - 60, seen.begin() + long(i) + 1,
                                         [](const Seen& s) { return s.direction == 1 && s.playing; });
        if (!running) continue;
        ++steady;
        const Seen& s = seen[i];
        SCOPED_TRACE(fmt::format("frame {}", s.frame));
        ASSERT_NEAR(s.lead(), s.viewWidth / 6, 0.01f);
        const float ahead = s.centre.x + s.viewWidth / 2 - s.body.x;
        ASSERT_GE(ahead / kRunSpeed, 0.9f) << "seconds of run in view ahead";
    }
    EXPECT_GT(steady, 200) << "frames of steady running checked";
}

// The ground the character runs on (where it last stood) shows above the hold buttons at every frame
// of the recorded runs, jumps included, and the character stays on screen; also while it falls out of
// level 1 when it walks onto the floor that drops.
TEST_P(CameraView, TheRunningLineStaysAboveTheHoldButtons) {
    const Shape shape = GetParam();
    const struct {
        const char* level;
        const char* script;  // none: the recorded solution
    } runs[] = {{"2", nullptr}, {"4", nullptr}, {"7", nullptr}, {"1", "1 right down\n72 jump down\n74 jump up\n"}};
    for (const auto& r : runs) {
        SCOPED_TRACE(fmt::format("level {}", r.level));
        ViewRun view(shape, r.level);
        const std::vector<Seen> seen = r.script ? view.Play(r.script, 3600) : view.PlaySolution();
        ASSERT_FALSE(seen.empty());
        for (const Seen& s : seen) {
            if (!s.playing) continue;
            SCOPED_TRACE(fmt::format("frame {}", s.frame));
            const float unit = float(shape.height) / s.viewHeight;  // pixels per world unit
            ASSERT_GE(s.ground, s.stripTop + 0.5f * unit) << "the running line clears the buttons by half a unit";
            const engine::Rect& b = s.bodyOnScreen;
            ASSERT_TRUE(b.x >= 0 && b.y >= s.stripTop && b.x + b.width <= float(shape.width) &&
                        b.y + b.height <= 0.9f * float(shape.height))
                << "the character is on screen, over the buttons' strip and under the top bar";
        }
    }
}

// A jump that lands at the height it left from leaves the view's height alone all the way.
TEST_P(CameraView, APlainJumpLeavesTheViewsHeightAlone) {
    const std::vector<Seen> seen = ViewRun(GetParam(), "2").PlaySolution();
    int jumps = 0;
    for (std::size_t i = 1; i < seen.size(); ++i) {
        if (!(seen[i - 1].onGround && !seen[i].onGround)) continue;
        std::size_t land = i;
        while (land < seen.size() && !seen[land].onGround) ++land;
        if (land == seen.size() || std::abs(seen[land].body.y - seen[i - 1].body.y) > 0.05f) continue;
        float top = seen[i].body.y, low = seen[i - 1].centre.y, high = low;
        for (std::size_t k = i; k <= land; ++k) {
            top = std::max(top, seen[k].body.y);
            low = std::min(low, seen[k].centre.y);
            high = std::max(high, seen[k].centre.y);
        }
        if (top - seen[i - 1].body.y < 1) continue;  // a step, not a jump
        ++jumps;
        EXPECT_LT(high - low, 1e-3f) << "the view moved up or down in the jump from frame " << seen[i].frame;
    }
    EXPECT_GE(jumps, 2) << "plain jumps in the recorded run";
}

// Running right, then left: the lead crosses to the other side in under a second, eased (no frame
// moves it by more than a sliver, and it never goes past), so the view does not jump.
TEST_P(CameraView, ATurnEasesTheLeadAcross) {
    const Shape shape = GetParam();
    ViewRun view(shape, "3");  // nothing in the way of the first steps either way
    const std::vector<Seen> seen = view.Play("1 right down\n50 right up\n51 left down\n", 200, false);
    const auto turn = std::find_if(seen.begin(), seen.end(), [](const Seen& s) { return s.direction == -1; });
    ASSERT_NE(turn, seen.end());
    const float full = turn->viewWidth / 6;
    ASSERT_NEAR((turn - 1)->lead(), full, 0.01f) << "the lead before the turn";
    for (auto s = turn; s != seen.end(); ++s) {
        SCOPED_TRACE(fmt::format("frame {}", s->frame));
        const float step = s->lead() - (s - 1)->lead();
        EXPECT_LE(step, 1e-4f) << "the lead only goes left";
        EXPECT_LT(-step, 0.025f * s->viewWidth) << "no frame moves the view by more than 2.5% of its width";
        EXPECT_GE(s->lead(), -full - 1e-3f) << "it never goes past";
    }
    const auto settled = std::find_if(turn, seen.end(), [&](const Seen& s) { return s.lead() < -0.95f * full; });
    ASSERT_NE(settled, seen.end());
    EXPECT_LE(settled - turn, 60) << "frames until the lead is over on the left";
}

// At a level's start and after a teleport the view is at once where it rests, and a restart after a
// death puts it at the spawn in the frame the new attempt shows up, with no ease across the level.
TEST_P(CameraView, ARestartAndATeleportPutTheViewAtOnce) {
    const Shape shape = GetParam();
    const auto atRest = [](const Seen& s) {
        return std::abs(s.lead() - s.viewWidth / 6) < 1e-3f;
    };
    {
        SCOPED_TRACE("level 5's pad");
        const std::vector<Seen> seen = ViewRun(shape, "5").PlaySolution();
        ASSERT_FALSE(seen.empty());
        EXPECT_TRUE(atRest(seen.front())) << "at the start";
        int teleports = 0;
        for (std::size_t i = 1; i < seen.size(); ++i) {
            if (std::abs(seen[i].body.x - seen[i - 1].body.x) < 2) continue;
            ++teleports;
            EXPECT_TRUE(atRest(seen[i])) << "the frame of the teleport, " << seen[i].frame;
        }
        EXPECT_EQ(teleports, 1);
    }
    {
        SCOPED_TRACE("level 6, into its first spike, then Retry");
        ViewRun view(shape, "6");
        std::vector<Seen> seen = view.Play("1 right down\n", 600);
        ASSERT_TRUE(view.run().watch->finished()) << "the run died";
        const Seen died = seen.back();
        GameController* controller = Replay::HostScene::Controller();
        view.StepUntil([&] { return controller->wg_Failed->activeSelf(); }, 600, seen);
        ASSERT_TRUE(controller->wg_Failed->activeSelf()) << "the failed panel";
        view.Tap(*controller->btn_retry->GetComponent<engine::RectTransform>(), 60, seen);
        ASSERT_TRUE(controller->isRunning) << "the next attempt plays";
        const auto again = std::find_if(seen.begin(), seen.end(),
                                        [&](const Seen& s) { return s.character && s.character != died.character; });
        ASSERT_NE(again, seen.end()) << "a new attempt";
        EXPECT_GT(died.body.x - again->body.x, 3) << "the spawn is well behind the spike";
        for (auto s = again; s != seen.end(); ++s) {
            EXPECT_TRUE(atRest(*s)) << "frame " << (s - again) << " of the new attempt";
            EXPECT_NEAR(s->ground, seen.front().ground, 0.5f) << "the spawn's ground where it was at the start";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, CameraView, testing::ValuesIn(kShapes), ShapeName);
