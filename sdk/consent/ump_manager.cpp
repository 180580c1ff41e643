// UMPManager: the consent flow.
#include "sdk/consent/ump_manager.h"

#include "engine/core/ref.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/services.h"

namespace QuorvaneSDK {

// Runs consent as two asynchronous steps, an information update and then the form, and reports
// through three functions held in members. InitUMP stores them before Init starts the flow, and
// each SDK answer looks the manager up again through a Ref, doing nothing once it is destroyed.
// The paused_ flag pairs each resume with an earlier pause.
void UMPManager::Awake() {
    Instance = this;
    engine::MarkPersistent(gameObject());
}

void UMPManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void UMPManager::InitUMP(std::function<void()> callback, std::function<void()> pauseFunc,
                         std::function<void()> resumeFunc) {
    // The answers read these members when they arrive, so a second InitUMP also redirects a flow
    // still under way.
    _callback = std::move(callback);
    _pauseFunc = std::move(pauseFunc);
    _resumeFunc = std::move(resumeFunc);
    Init();
}

void UMPManager::PauseGame() {
    if (_pauseFunc) _pauseFunc();
}

void UMPManager::ResumeGame() {
    if (_resumeFunc) _resumeFunc();
}

void UMPManager::Init() {
    engine::ConsentRequestParameters request;
    request.tagForUnderAgeOfConsent = false;
    if (_isDebug) request.debugSettings = engine::ConsentDebugSettings{engine::DebugGeography::EEA, _testDeviceIds};
    engine::Ref<UMPManager> self(this);
    engine::Consent& consent = engine::Services::consent();
    consent.Update(request, [self, &consent](const std::optional<engine::FormError>& error) {
        UMPManager* ump = self.Get();
        if (!ump) return;
        if (error) {
            if (ump->_callback) ump->_callback();
            return;
        }
        // The game waits only while a form is on screen: a step that needs none (most launches)
        // must not stop a level the player has already started.
        consent.LoadAndShowConsentFormIfRequired(
            [self, &consent](const std::optional<engine::FormError>& formError) {
                UMPManager* u = self.Get();
                if (!u) return;
                // Without a shown form paused_ is still false, so the resume function, which would
                // set the time scale, is not called.
                if (u->paused_) {
                    u->paused_ = false;
                    u->ResumeGame();
                }
                // Runs after the resume, so the callback starts with the game's time restored. A
                // form error is enough by itself, even when CanRequestAds is false.
                if ((formError || consent.CanRequestAds()) && u->_callback) u->_callback();
            },
            [self] {
                UMPManager* u = self.Get();
                if (!u) return;
                u->paused_ = true;
                u->PauseGame();
            });
    });
}

}  // namespace QuorvaneSDK
