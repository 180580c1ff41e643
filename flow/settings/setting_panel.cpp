// SettingPanel: wiring and the start-up sync of the toggles.
#include "flow/settings/setting_panel.h"

#include <functional>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "flow/data.h"
#include "flow/game_controller.h"
#include "framework/core/settings/game_utils_settings.h"
#include "gameplay/sound/game_sound.h"

namespace {

namespace Settings = GameEngine::GameUtils;

// The target, or none with an error naming the field.
template <class T>
T* Wired(const engine::Ref<T>& ref, const char* field) {
    if (T* target = ref.Get()) return target;
    engine::Log::Error(fmt::format("SettingPanel: the field {0} is not set", field));
    return nullptr;
}

// The state the toggle reports goes straight to the setter, a plain function pointer, so nothing
// here refers to the panel.
void Toggle(const engine::Ref<StatusButton>& ref, const char* field, void (*apply)(bool)) {
    if (StatusButton* toggle = Wired(ref, field)) {
        toggle->OnPointerClicked.Add([apply](bool state) {
            GameSound::PlayClick();
            apply(state);
        });
    }
}

// Takes a std::function, unlike Toggle, because the actions passed in capture the panel.
void OnClick(const engine::Ref<engine::Button>& ref, const char* field, std::function<void()> action) {
    if (engine::Button* button = Wired(ref, field)) {
        button->onClick.Add([action = std::move(action)] {
            GameSound::PlayClick();
            action();
        });
    }
}

// Uses Get instead of Wired: Awake has already logged an unset toggle, so it is skipped here
// without a second error.
void Show(const engine::Ref<StatusButton>& ref, bool on) {
    if (StatusButton* toggle = ref.Get()) on ? toggle->On() : toggle->Off();
}

}  // namespace

void SettingPanel::Awake() {
    Toggle(btn_sound, "btn_sound", Settings::SetCanPlaySoundFx);
    Toggle(btn_vibration, "btn_vibration", Settings::SetCanVibration);
    Toggle(btn_music, "btn_music", Settings::SetCanPlayMusic);
    OnClick(btn_reset, "btn_reset", [this] { SetContainerActive(true); });
    OnClick(btn_back, "btn_back", [this] { gameObject().SetActive(false); });
    // Both levels are reset. With the save alone set to 1, a player whose current level was 12
    // would still have 12 as the level to play until something else changed it.
    OnClick(btn_yes, "btn_yes", [this] {
        SetContainerActive(false);
        GameEngine::Data::SetLevel(1);
        GameController::CurrentLevel = 1;
    });
    OnClick(btn_no, "btn_no", [this] { SetContainerActive(false); });
}

void SettingPanel::Start() {
    // The getters supply the stored choices, which on a first launch are the ones WriteDefaults
    // put there.
    Show(btn_sound, Settings::CanPlaySoundFx());
    Show(btn_vibration, Settings::CanVibration());
    Show(btn_music, Settings::CanPlayMusic());
}

void SettingPanel::Back() {
    // With the confirmation open, the first back press closes it and the second closes the panel.
    // An unset container counts as closed, without an error.
    if (container && container->activeSelf())
        SetContainerActive(false);
    else
        gameObject().SetActive(false);
}

void SettingPanel::SetContainerActive(bool active) {
    // The lookup is made on each call, so an unset container is logged at every press of reset,
    // yes or no, not once in Awake.
    if (engine::SceneObject* dialog = Wired(container, "container")) dialog->SetActive(active);
}
