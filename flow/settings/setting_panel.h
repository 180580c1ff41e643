// SettingPanel: the lobby's settings panel: sound, vibration and music toggles, a back button, and a
// progress reset behind a yes/no confirmation.
//
// The buttons are wired when the panel is created; the toggles show the stored settings when the
// panel first starts (the first time it is shown) and afterwards change only by clicks, each of which
// writes its setting at once. Every button plays the click sound first, so switching sound effects
// off still clicks and switching them on clicks silently. The reset sets only the highest level
// reached and the level to play back to 1.
#pragma once
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "flow/settings/status_button.h"

class SettingPanel : public engine::Component {
public:
    engine::Ref<StatusButton> btn_sound;      // content
    engine::Ref<StatusButton> btn_vibration;  // content
    engine::Ref<StatusButton> btn_music;      // content
    engine::Ref<engine::Button> btn_reset;    // content: opens the confirmation
    engine::Ref<engine::Button> btn_back;     // content: closes the panel
    engine::Ref<engine::SceneObject> container;  // content: the reset confirmation
    engine::Ref<engine::Button> btn_no;       // content: cancels the reset
    engine::Ref<engine::Button> btn_yes;      // content: resets the progress

    template <class V>
    void Fields(V& v) {
        v("btn_sound", btn_sound);
        v("btn_vibration", btn_vibration);
        v("btn_music", btn_music);
        v("btn_reset", btn_reset);
        v("btn_back", btn_back);
        v("container", container);
        v("btn_no", btn_no);
        v("btn_yes", btn_yes);
    }

    // The back key while the panel is shown: closes the reset confirmation if it is open, else the
    // panel.
    void Back();

protected:
    // Wires every button; a reference left empty in content is logged as an error by its field name
    // and that button stays unwired.
    void Awake() override;
    // Shows each toggle's stored setting.
    void Start() override;

private:
    void SetContainerActive(bool active);
};
