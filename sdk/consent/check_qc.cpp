// CheckQC: the seed, the first outcome and the gate.
#include "sdk/consent/check_qc.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/time.h"
#include "engine/platform/preferences_store.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/services.h"
#include "sdk/consent/ump_manager.h"
#include "sdk/display_ads/admob_banner.h"
#include "sdk/display_ads/app_open_ad_manager.h"
#include "sdk/firebase/firebase_manager.h"
#include "sdk/mediation/mediation_manager.h"
#include "sdk/remote_config/qv_data.h"

namespace QuorvaneSDK {

namespace {

// Turns the first remote-config result into at most one start of the ad services, subject to
// consent and a stored switch. Awake seeds the switch and subscribes; the handler unsubscribes
// itself and passes three functions to UMPManager, which pauses, resumes or finally calls
// OpenGate. The Ref captured in each function lets a late answer find this component gone.
constexpr const char* kSeeded = "remote_check_qc";
constexpr const char* kSwitch = "hien_qc";

}  // namespace

void CheckQC::Awake() {
    engine::MarkPersistent(gameObject());
    Instance = this;
    engine::PreferencesStore& store = engine::PreferencesStore::Default();
    // Any value but 1 counts as unseeded. Later launches skip the block, so the inspector value no
    // longer overwrites the stored switch.
    if (store.GetInt(kSeeded, 0) != 1) {
        store.SetInt(kSwitch, _isEnableQC ? 1 : 0);
        store.SetInt(kSeeded, 1);
        store.Save();
    }
    engine::Ref<CheckQC> self(this);
    fetched_ = FirebaseManager::OnRemoteConfigFetched->Add([self](bool ok) {
        if (self) self->OnRemoteConfigFetched(ok);
    });
    _isAndroidPlatform = true;
}

void CheckQC::OnDestroy() {
    FirebaseManager::OnRemoteConfigFetched->Remove(fetched_);
    if (Instance == this) Instance = nullptr;
}

void CheckQC::OnRemoteConfigFetched(bool isSuccess) {
    // Leaves the event first, so a later fetch cannot run the consent flow again. A failed fetch
    // goes on too: isSuccess is only logged.
    FirebaseManager::OnRemoteConfigFetched->Remove(fetched_);
    engine::Log::Info(fmt::format("Check QC remote config fetched: {0}", isSuccess));
    CheckQCState();
}

void CheckQC::CheckQCState() {
    UMPManager* ump = UMPManager::Instance;
    if (!ump) {
        engine::Log::Error("CheckQC: no UMPManager in the scene; the gate stays shut");
        return;
    }
    engine::Ref<CheckQC> self(this);
    ump->InitUMP(
        [self] {
            if (self) self->OpenGate();
        },
        [self] {
            // Saved before the stop: a game at 0.5 goes to 0 and returns to 0.5. If this component
            // is gone by then, the scale returns to 1.
            if (self) self->pausedTimeScale_ = engine::Time::timeScale();
            engine::Time::SetTimeScale(0);
        },
        [self] { engine::Time::SetTimeScale(self ? self->pausedTimeScale_ : 1.f); });
}

bool CheckQC::CheckCondition() const { return _isAndroidPlatform ? QV_Data::GetBoolData(kSwitch) : true; }

void CheckQC::OpenGate() {
    if (!CheckCondition()) {
        engine::Log::Info("Check QC Done, value f");
        return;
    }
    if (MediationManager* mediation = MediationManager::Instance()) mediation->Init();
    // AppOpenAdManager::Init also initialises the display ads, so the branch without a manager has
    // to do it itself.
    if (auto* appOpen = engine::FindFirstActive<AppOpenAdManager>()) {
        appOpen->Init();
    } else {
        engine::Log::Info("Check QC: the boot is over, no app-open ad; starting the display ads alone");
        engine::Services::displayAds().Initialize({});
    }
    // Comes after the display-ad start because Init may request a remembered banner at once.
    if (auto* banner = engine::FindFirstActive<AdmobBanner>()) {
        banner->Init();
    } else {
        engine::Log::Error("Check QC: no AdmobBanner in the scene; banners stay off");
    }
    engine::Log::Info("Check QC Done, value t");
}

}  // namespace QuorvaneSDK
