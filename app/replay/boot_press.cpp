// BootPresser: looking up what a step names, then pressing it.
#include "app/replay/boot_press.h"

#include <fmt/format.h>

#include "app/replay/host_keys.h"
#include "app/replay/host_scene.h"
#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/services/services.h"
#include "engine/services/simulation/service_simulators.h"
#include "engine/ui/input_field.h"
#include "engine/ui/key_button_binding.h"
#include "engine/ui/selectable.h"

namespace Replay {
namespace {

// Taps and typing use a pointer id of their own, apart from the hold buttons' (1-3).
constexpr int kTapPointer = 10;

// The overlay's buttons by the names the window's state file gives them; null while not on screen.
engine::SceneObject* OverlayButton(const std::string& name) {
    engine::TestAdOverlay& overlay = engine::Services::simulators().overlay();
    engine::SceneObject* o = name == "btn_close"    ? overlay.closeButton()
                             : name == "btn_accept" ? overlay.acceptButton()
                             : name == "btn_decline" ? overlay.declineButton()
                                                    : nullptr;
    return o && o->activeInHierarchy() ? o : nullptr;
}

// The first active, interactable control of type T named `name` in the loaded scenes.
template <class T>
const engine::SceneObject* FindControl(const std::string& name) {
    for (engine::Component* c : engine::AllComponents())
        if (auto* s = dynamic_cast<T*>(c);
            s && s->isActiveAndEnabled() && s->interactable() && s->gameObject().name() == name)
            return &s->gameObject();
    return nullptr;
}

}  // namespace

BootPresser::BootPresser(engine::HeadlessRunner& runner) : runner_(&runner) {
    BindHostKeys(runner.runtime().GetSystem<engine::KeyButtonBinding>());
}

std::string BootPresser::Press(const BootEvent& e) {
    switch (e.action) {
        case BootAction::Tap: {
            const engine::SceneObject* button = OverlayButton(e.target);
            if (!button) button = FindControl<engine::Selectable>(e.target);
            if (!button) return fmt::format("no active button named '{0}'", e.target);
            runner_->Tap(*button, kTapPointer);
            return {};
        }
        case BootAction::Type: {
            const engine::SceneObject* field = FindControl<engine::InputField>(e.target);
            if (!field) return fmt::format("no active text field named '{0}'", e.target);
            // The tap gives the field the focus before it takes this frame's typed text.
            runner_->Tap(*field, kTapPointer);
            engine::Input::QueueText(e.text);
            return {};
        }
        case BootAction::Key: engine::Input::QueueKey(e.key, e.down); return {};
        case BootAction::Focus: engine::Application::ReportFocus(e.down); return {};
        case BootAction::Hold: break;
    }
    if (!HostScene::Ready()) return {};
    const engine::SceneObject& element = HostScene{}.button(e.hold.button).gameObject();
    const int pointer = 1 + int(e.hold.button);
    if (e.hold.down)
        runner_->Press(element, pointer);
    else
        runner_->Release(element, pointer);
    return {};
}

}  // namespace Replay
