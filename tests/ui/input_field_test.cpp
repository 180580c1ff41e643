// InputField: focus by press, typed characters, Backspace, the character limit and the end of an edit.
#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "engine/headless/headless_runner.h"
#include "engine/ui/input_field.h"
#include "ui_scene.h"

using namespace engine;
using namespace ui_test;

namespace {

// The member initializers run in declaration order and build on each other: the field needs the
// canvas, and the label needs the field. Keep runner first and the others in this order.
struct FieldScene {
    HeadlessRunner runner;
    Canvas* canvas = MakeCanvas();
    InputField* field = MakeButtonLike();
    Text* label = MakeElement("label", field->gameObject(), {0, 0, 300, 60})->AddComponent<Text>();
    std::vector<std::string> ended;

    FieldScene() {
        field->textComponent = label;
        // The handler keeps a pointer to this scene, so a FieldScene must stay where it was
        // constructed.
        field->onEndEdit.Add([this](const std::string& t) { ended.push_back(t); });
        MakeImage("elsewhere", canvas->gameObject(), {0, 500, 540, 100});
    }
    InputField* MakeButtonLike() { return MakeButton<InputField>("field", canvas->gameObject(), {20, 20, 300, 60}); }
    // Presses and releases a key in separate frames. The parameter type is qualified because this
    // method's name hides the enum inside the struct.
    void Key(engine::Key k) {
        Input::QueueKey(k, true);
        runner.Step();
        Input::QueueKey(k, false);
        runner.Step();
    }
};

}  // namespace

// Text that arrives without focus is lost, not saved up: "ignored" does not turn up after the tap
// either.
TEST(UiInputField, TakesTypedTextOnlyWhileFocused) {
    FieldScene s;
    Input::QueueText("ignored");
    s.runner.Step();
    EXPECT_EQ(s.field->text(), "");

    s.runner.Tap(s.field->gameObject(), 0);
    s.runner.Step();
    EXPECT_TRUE(s.field->isFocused());
    // Two texts queued in one frame are both taken, in the order they were queued.
    Input::QueueText("h\xC3\xA9");  // "hé"
    Input::QueueText("\tllo\n");      // control characters are dropped
    s.runner.Step();
    EXPECT_EQ(s.field->text(), "h\xC3\xA9llo");
    EXPECT_EQ(s.label->text, "h\xC3\xA9llo");

    for (int i = 0; i < 3; ++i) s.Key(Key::Backspace);  // o, l, l
    EXPECT_EQ(s.field->text(), "h\xC3\xA9");
    s.Key(Key::Backspace);  // both bytes of é
    EXPECT_EQ(s.field->text(), "h");
    // Typing and deleting report nothing; onEndEdit waits for the end of the edit.
    EXPECT_TRUE(s.ended.empty());
}

// The limit holds for SetText and for typing, and counts characters rather than bytes. Here "a"
// and two é are three characters in five bytes; a count of bytes would stop after the first é.
TEST(UiInputField, CharacterLimitCountsCharacters) {
    FieldScene s;
    s.field->characterLimit = 3;
    s.field->SetText("abcdef");
    EXPECT_EQ(s.field->text(), "abc");
    s.field->SetText("a");
    s.runner.Tap(s.field->gameObject(), 0);
    s.runner.Step();
    Input::QueueText("\xC3\xA9\xC3\xA9\xC3\xA9");  // three é, one too many
    s.runner.Step();
    EXPECT_EQ(s.field->text(), "a\xC3\xA9\xC3\xA9");
}

// Enter, a press elsewhere (on any graphic or on nothing) and hiding the field each end the edit once,
// with the text as it stands.
TEST(UiInputField, EndOfEditComesOnceOnEnterOrFocusLoss) {
    struct Case {
        const char* name;
        void (*end)(FieldScene&);
    };
    // The press at (270, 550) lands on the "elsewhere" image, which covers y from 500 to 600. The
    // one at (500, 900) misses both that image and the field.
    const Case cases[] = {
        {"enter", [](FieldScene& s) { s.Key(Key::Enter); }},
        {"press on another graphic", [](FieldScene& s) { s.runner.PointerDown(1, {270, 550}); }},
        {"press on nothing", [](FieldScene& s) { s.runner.PointerDown(1, {500, 900}); }},
        {"deactivated", [](FieldScene& s) { s.field->gameObject().SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FieldScene s;
        s.runner.Tap(s.field->gameObject(), 0);
        s.runner.Step();
        Input::QueueText("name");
        s.runner.Step();
        c.end(s);
        // Two frames leave time for a repeated notification, which would show up as a second entry
        // in ended.
        s.runner.Step(2);
        EXPECT_EQ(s.ended, (std::vector<std::string>{"name"}));
        EXPECT_FALSE(s.field->isFocused());
        // The field must no longer listen once the edit has ended, whichever way it ended.
        Input::QueueText("more");
        s.runner.Step();
        EXPECT_EQ(s.field->text(), "name");
    }
}
