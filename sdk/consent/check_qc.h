// CheckQC: the ad start-up gate. Once the first remote-config outcome of the run is known (only the
// first counts), it runs the consent flow; then, when "hien_qc" is on, it starts the mediation, the
// app-open ads and the display-ad banners, and logs "Check QC Done, value t" (else "... value f").
//
// The first launch seeds "hien_qc" from _isEnableQC, once per installation. The consent form holds the
// game's time scale at 0; the scale it had before comes back after the form.
//
// The gate may open after the boot hand-off destroyed the app-open manager: that part is then skipped
// (logged), the display-ad SDK is still started and the boot's AdmobBanner opened; none of the
// managers is ever made bare by the gate.
#pragma once
#include "engine/core/runtime_values.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace QuorvaneSDK {

class CheckQC : public engine::Component {
public:
    static inline engine::RuntimeValue<CheckQC*> Instance{nullptr};

    bool _isEnableQC = false;  // content
    bool _isAndroidPlatform = true;

    template <class V>
    void Fields(V& v) {
        v("_isEnableQC", _isEnableQC);
    }

    // Runs the consent flow with the gate as its callback.
    void CheckQCState();
    bool CheckCondition() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnRemoteConfigFetched(bool isSuccess);
    void OpenGate();

    engine::Subscription fetched_{};
    float pausedTimeScale_ = 1;
};

}  // namespace QuorvaneSDK
