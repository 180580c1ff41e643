// LobbyController: the home screen between the boot and play. Play opens "MainScene" behind the
// cutout transition; the settings button opens the settings panel; the tester box (hidden at every
// lobby creation, reachable only when content shows it) sets which level Play opens.
//
// The first lobby after the boot opens without a transition (the boot's hand-off already opened
// the screen); a lobby reached from a level opens the overlay the home button left closed.
#pragma once
#include "engine/core/runtime_values.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "flow/settings/setting_panel.h"

class LobbyController : public engine::Component {
public:
    // True until the first lobby start of the run.
    static inline engine::RuntimeValue<bool> FromEntryScene{true};

    engine::Ref<engine::Button> btn_setting, btn_play, btn_apply;
    engine::Ref<SettingPanel> seting_panel;
    engine::Ref<engine::SceneObject> tester_container;
    engine::Ref<engine::InputField> field_level;

    template <class V>
    void Fields(V& v) {
        v("btn_setting", btn_setting);
        v("btn_play", btn_play);
        v("seting_panel", seting_panel);
        v("tester_container", tester_container);
        v("field_level", field_level);
        v("btn_apply", btn_apply);
    }

    void ClickSetting();
    void ClickPlay();
    // Sets the level Play opens from the tester box; a text that is not a number, or a number that is
    // not a level of the game, is refused with a log line and changes nothing.
    void ClickApply();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The phone's back button (Escape on the desktop) closes the settings panel, or first its reset
    // confirmation when that is open.
    void Back();
    engine::Subscription back_;
};
