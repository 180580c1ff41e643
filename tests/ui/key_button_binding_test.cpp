// Keys pressing on-screen buttons through the pointer routing.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/headless/headless_runner.h"
#include "engine/ui/key_button_binding.h"
#include "ui_scene.h"

using namespace engine;
using namespace ui_test;

namespace {

// A scene with two buttons that write their events into one shared journal, so the order across
// both can be checked. runner is declared before keys, whose initializer already asks Runtime for
// the system.
struct KeyFixture {
    HeadlessRunner runner;
    std::vector<std::string> journal;
    KeyButtonBinding& keys = Runtime::Get().GetSystem<KeyButtonBinding>();

    KeyFixture() {
        Canvas* canvas = MakeCanvas();
        for (auto [name, r] : {std::pair{"btn_left", Rect{20, 20, 100, 100}}, std::pair{"btn_jump", Rect{400, 20, 100, 100}}})
            MakeButton<ProbeButton>(name, canvas->gameObject(), r)->journal = &journal;
        // Bindings name the element by its object name, and several keys may share one button.
        keys.Bind(Key::Left, "btn_left");
        keys.Bind(Key::A, "btn_left");
        keys.Bind(Key::Space, "btn_jump");
        runner.Step(1);
    }
    void Key(engine::Key k, bool down) {
        Input::QueueKey(k, down);
        runner.Step(1);
    }
};

}  // namespace

// A key going down gives the button a press, and its release gives up and then click. Space is
// pressed while Left is still held, so each key must keep its own press.
TEST(KeyButtonBinding, AKeyHoldsItsButtonLikeAFinger) {
    KeyFixture f;
    f.Key(Key::Left, true);
    EXPECT_EQ(f.journal, (std::vector<std::string>{"btn_left.down(pressed)"}));
    f.Key(Key::Space, true);
    f.Key(Key::Left, false);
    f.Key(Key::Space, false);
    EXPECT_EQ(f.journal, (std::vector<std::string>{"btn_left.down(pressed)", "btn_jump.down(pressed)", "btn_left.up",
                                                   "btn_left.click", "btn_jump.up", "btn_jump.click"}));
}

// The second key adds no second down, and the first release does nothing while A is held. The last
// release then brings up and click, which makes three entries in all.
TEST(KeyButtonBinding, TwoKeysOnOneButtonReleaseItWhenTheLastGoesUp) {
    KeyFixture f;
    f.Key(Key::Left, true);
    f.Key(Key::A, true);
    f.Key(Key::Left, false);
    EXPECT_EQ(f.journal, (std::vector<std::string>{"btn_left.down(pressed)"})) << "A still holds it";
    f.Key(Key::A, false);
    EXPECT_EQ(f.journal.size(), 3u);
    EXPECT_EQ(f.journal[1], "btn_left.up");
}

// Binding to a name that no object bears is allowed; pressing the key then reaches no button and
// leaves the journal empty.
TEST(KeyButtonBinding, AKeyWithNoElementDoesNothing) {
    KeyFixture f;
    f.keys.Bind(Key::Right, "btn_right");
    f.Key(Key::Right, true);
    f.Key(Key::Right, false);
    EXPECT_TRUE(f.journal.empty());
}
