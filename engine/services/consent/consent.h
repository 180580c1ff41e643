// Consent: the user-consent SDK. It first learns whether a consent form is required where the user is
// (Update), then loads and shows that form when it is required, and finally says whether ads may be
// requested.
//
// Both steps answer on the main thread in the frame's service-answer phase, never inside the call.
// While the form is up it is a dialog on the service overlay with Accept and Decline; the answer comes
// when the user presses one (or after the profile's delay when the profile makes the choice).
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class DebugGeography { Disabled, EEA, NotEEA };

struct ConsentDebugSettings {
    DebugGeography geography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    std::optional<ConsentDebugSettings> debugSettings;
};

struct FormError {
    int errorCode = 0;
    std::string message;
};

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
const char* ConsentStatusName(ConsentStatus status);

class Consent {
public:
    using Done = std::function<void(const std::optional<FormError>&)>;

    virtual ~Consent() = default;

    // Refreshes the consent information; `done` gets an error, or none.
    virtual void Update(const ConsentRequestParameters& parameters, Done done) = 0;
    // Shows the form when one is required (else only answers, after the SDK's latency); `shown` runs
    // once the form is on screen (never when none was needed or it failed), and `done` gets a form
    // error, or none once the form closed or was not needed.
    virtual void LoadAndShowConsentFormIfRequired(Done done, std::function<void()> shown) = 0;
    void LoadAndShowConsentFormIfRequired(Done done) { LoadAndShowConsentFormIfRequired(std::move(done), {}); }
    virtual bool CanRequestAds() = 0;
    virtual ConsentStatus consentStatus() = 0;
};

}  // namespace engine
