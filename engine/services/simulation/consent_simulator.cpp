// The simulated consent SDK and its dialog.
#include "engine/services/simulation/consent_simulator.h"

#include "engine/services/simulation/service_simulators.h"

namespace engine {
namespace {

// Plays the consent SDK from the profile: calls are logged at once and answered later through the
// hub's answer queue. Update settles whether a form is required, the form step shows the dialog if
// so, and Choose records the decision and completes the form step. These steps share status_,
// canRequestAds_, formShown_ and formDone_, so the form appears only after an Update has set the
// status to Required. The queued answers capture this object, which must still exist when they
// run.
constexpr const char* kConsentSdk = ServiceEventLog::kConsent;

// No error is logged as null, otherwise as an object with the code and the message.
nlohmann::ordered_json Json(const std::optional<FormError>& e) {
    if (!e) return nullptr;
    return {{"errorCode", e->errorCode}, {"message", e->message}};
}

}  // namespace

const char* ConsentStatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown: return "Unknown";
        case ConsentStatus::NotRequired: return "NotRequired";
        case ConsentStatus::Required: return "Required";
        case ConsentStatus::Obtained: return "Obtained";
    }
    return "Unknown";
}

void ConsentSimulator::Update(const ConsentRequestParameters& parameters, Done done) {
    nlohmann::ordered_json params = {{"tagForUnderAgeOfConsent", parameters.tagForUnderAgeOfConsent}};
    if (parameters.debugSettings) {
        const DebugGeography g = parameters.debugSettings->geography;
        params["debugGeography"] = g == DebugGeography::EEA ? "EEA" : g == DebugGeography::NotEEA ? "NotEEA" : "Disabled";
        params["testDeviceHashedIds"] = parameters.debugSettings->testDeviceHashedIds;
    }
    hub_.log().Call(kConsentSdk, "Update", params);
    const ConsentProfile& profile = hub_.profile().consent;
    hub_.answers().PostAfter(profile.latency, [this, done = std::move(done)] {
        const ConsentProfile& profile = hub_.profile().consent;
        std::optional<FormError> error;
        // An update error leaves the status and the ads answer as they were. An Obtained status
        // also survives later updates, so a user who has chosen is not asked again.
        if (profile.updateError) {
            error = FormError{1, *profile.updateError};
        } else if (status_ != ConsentStatus::Obtained) {
            status_ = profile.formRequired ? ConsentStatus::Required : ConsentStatus::NotRequired;
            // While a form is required, ads stay disallowed until Choose runs, whatever the
            // profile's canRequestAds says.
            canRequestAds_ = !profile.formRequired && profile.canRequestAds;
        }
        hub_.log().Event(kConsentSdk, "UpdateDone", {{"error", Json(error)}, {"status", ConsentStatusName(status_)}});
        if (done) done(error);
    });
}

void ConsentSimulator::LoadAndShowConsentFormIfRequired(Done done, std::function<void()> shown) {
    hub_.log().Call(kConsentSdk, "LoadAndShowConsentFormIfRequired");
    const ConsentProfile& profile = hub_.profile().consent;
    hub_.answers().PostAfter(profile.latency, [this, done = std::move(done), shown = std::move(shown)] {
        const ConsentProfile& profile = hub_.profile().consent;
        // Checked when the answer is due, not when the call was made: of two quick calls the first
        // shows the form and the second gets error 3. A status other than Required completes
        // without an error.
        if (status_ != ConsentStatus::Required || formShown_ || profile.formError) {
            std::optional<FormError> error;
            if (formShown_) error = FormError{3, "A consent form is already showing"};
            else if (status_ == ConsentStatus::Required && profile.formError) error = FormError{2, *profile.formError};
            hub_.log().Event(kConsentSdk, "FormDone", {{"error", Json(error)}, {"shown", false}});
            if (done) done(error);
            return;
        }
        formShown_ = true;
        formDone_ = done;
        hub_.log().Event(kConsentSdk, "FormShown");
        // The buttons post their choice instead of calling Choose directly, because Choose hides
        // the dialog and would otherwise do so from inside the dialog's own callback.
        hub_.overlay().ShowConsent([this] { hub_.answers().PostAfter(0, [this] { Choose(true); }); },
                                   [this] { hub_.answers().PostAfter(0, [this] { Choose(false); }); });
        if (shown) shown();
        if (profile.choice != ConsentChoice::Wait) {
            const bool accept = profile.choice == ConsentChoice::Accept;
            // The buttons still work during this delay; whichever choice comes first counts.
            hub_.answers().PostAfter(profile.choiceDelay, [this, accept] { Choose(accept); });
        }
    });
}

void ConsentSimulator::Choose(bool accepted) {
    // Drops a second choice, such as the timed one after a button press, so the callback runs once
    // per form.
    if (!formShown_) return;
    formShown_ = false;
    hub_.overlay().HideConsent();
    const ConsentProfile& profile = hub_.profile().consent;
    // Declining also counts as Obtained; the difference shows in canRequestAds_, by default true
    // after accepting and false after declining.
    status_ = ConsentStatus::Obtained;
    canRequestAds_ = accepted ? profile.canRequestAds : profile.canRequestAdsAfterDecline;
    hub_.log().Event(kConsentSdk, "FormDone", {{"error", nullptr}, {"shown", true}, {"choice", accepted ? "accept" : "decline"}});
    // The member is emptied before the call, so a callback that calls back into this object finds
    // no stale one.
    Done done = std::move(formDone_);
    formDone_ = nullptr;
    if (done) done(std::nullopt);
}

// Asking is itself logged as a call, with its result, so each query adds an entry; consentStatus
// does the same.
bool ConsentSimulator::CanRequestAds() {
    hub_.log().Call(kConsentSdk, "CanRequestAds", {{"result", canRequestAds_}});
    return canRequestAds_;
}

ConsentStatus ConsentSimulator::consentStatus() {
    hub_.log().Call(kConsentSdk, "ConsentStatus", {{"result", ConsentStatusName(status_)}});
    return status_;
}

}  // namespace engine
