// ScreenWatch: every drawn Text compared with the last look; the panels by the controllers and the
// overlay that own them, so a panel is "up" exactly when the game has it on screen.
#include "app/replay/screen_watch.h"

#include <algorithm>
#include <tuple>
#include <typeinfo>

#include "engine/core/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/simulation/service_simulators.h"
#include "flow/game_controller.h"
#include "flow/lobby_controller.h"
#include "flow/rate/rate_popup.h"
#include "flow/settings/setting_panel.h"

namespace Replay {
namespace {

bool Draws(const engine::Text& t) { return t.isActiveAndEnabled() && !t.text.empty() && t.color.a > 0; }

std::string ElementName(const engine::Text& t) {
    const engine::SceneObject& o = t.gameObject();
    const engine::SceneObject* parent = o.transform().parent() ? &o.transform().parent()->gameObject() : nullptr;
    return parent ? parent->name() + "/" + o.name() : o.name();
}

bool Up(const engine::SceneObject* o) { return o && o->activeInHierarchy(); }

engine::TestAdOverlay* Overlay() {
    if (!engine::Runtime::Exists()) return nullptr;
    auto* hub = engine::Runtime::Get().FindSystem<engine::ServiceSimulators>();
    return hub ? &hub->overlay() : nullptr;
}

}  // namespace

void ScreenWatch::Collect(long long frame, RunRecord& record) {
    // One pass over the scenes, by exact type (the cheap test: this runs every frame).
    Owners owners;
    arrived_.clear();
    for (Shown& s : shown_) s.seen = false;
    for (engine::Component* c : engine::AllComponents()) {
        if (!c || !c->isActiveAndEnabled()) continue;
        const std::type_info& type = typeid(*c);
        if (type == typeid(engine::Text))
            LookAt(static_cast<engine::Text&>(*c), frame, record.texts);
        else if (type == typeid(GameController) && !owners.game)
            owners.game = static_cast<GameController*>(c);
        else if (type == typeid(SettingPanel) && !owners.settings)
            owners.settings = static_cast<SettingPanel*>(c);
        else if (type == typeid(RatePopup) && !owners.rate)
            owners.rate = static_cast<RatePopup*>(c);
    }
    Settle(frame, record.texts);
    CollectPanels(owners, frame, record.panels);
}

void ScreenWatch::LookAt(engine::Text& text, long long frame, std::vector<TextChange>& out) {
    if (!Draws(text)) return;
    const auto it = std::find_if(shown_.begin(), shown_.end(), [&](const Shown& s) { return s.text.Get() == &text; });
    if (it == shown_.end()) {
        arrived_.push_back(&text);
        return;
    }
    it->seen = true;
    if (it->value == text.text) return;
    it->value = text.text;
    out.push_back({frame, it->element, text.text});
}

void ScreenWatch::Settle(long long frame, std::vector<TextChange>& out) {
    // The texts not seen in this look are gone; they are told before the ones that arrived, so a
    // scene replacing another's "Logo/Title" reads as the old one gone, then the new one shown.
    for (auto it = shown_.begin(); it != shown_.end();) {
        if (it->seen) {
            ++it;
            continue;
        }
        out.push_back({frame, it->element, ""});
        it = shown_.erase(it);
    }
    for (engine::Text* t : arrived_) {
        shown_.push_back({engine::Ref<engine::Text>(t), ElementName(*t), t->text, true});
        out.push_back({frame, shown_.back().element, t->text});
    }
}

void ScreenWatch::CollectPanels(const Owners& owners, long long frame, std::vector<PanelChange>& out) {
    const GameController* game = owners.game;
    const SettingPanel* settings = owners.settings;
    const RatePopup* rate = owners.rate;
    engine::TestAdOverlay* overlay = Overlay();
    const struct {
        const char* name;
        bool up;
    } panels[] = {
        {"failed", game && Up(game->wg_Failed.Get())},
        {"ending", game && Up(game->wg_Ending.Get())},
        {"settings", settings != nullptr},
        {"reset_confirmation", settings && Up(settings->container.Get())},
        {"rate_popup", rate && Up(rate->container.Get())},
        {"consent", overlay && overlay->consentShown()},
        {"full_screen_ad", overlay && overlay->fullScreenShown()},
    };
    static_assert(std::size(panels) == std::tuple_size_v<decltype(up_)>);
    for (std::size_t i = 0; i < std::size(panels); ++i) {
        if (panels[i].up == up_[i]) continue;
        up_[i] = panels[i].up;
        out.push_back({frame, panels[i].name, panels[i].up});
    }
}

}  // namespace Replay
