// RatePopup: asks the player to rate the game. It shows only while the player has not chosen yes and
// the remote value "rating_popup" allows it; yes stores "#rate_popup" = 1 (saved at once, before the
// store page opens) and never asks again; no just closes it.
//
// Reached as Singleton<RatePopup>::Instance(). Its object persists across scene loads. A popup made
// by the singleton itself has no container: Show then logs an error and shows nothing.
#pragma once
#include "engine/core/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "framework/core/singleton.h"

class RatePopup : public GameEngine::Core::Extension::Singleton<RatePopup> {
public:
    static constexpr const char* RATE_POPUP = "#rate_popup";
    static constexpr const char* kStoreLink = "market://details?id=nox.gremble.trap.gremble.game";

    engine::Ref<engine::SceneObject> container;  // content: the visible popup
    engine::Ref<engine::Button> btn_yes;         // content
    engine::Ref<engine::Button> btn_no;          // content

    template <class V>
    void Fields(V& v) {
        v("container", container);
        v("btn_yes", btn_yes);
        v("btn_no", btn_no);
    }

    // Shows the popup unless the player rated already or the remote value says no. The stored flag is
    // tested first; the remote value is read only when the player has not rated yet.
    void Show();

protected:
    void Awake() override;

private:
    void Hide();
};
