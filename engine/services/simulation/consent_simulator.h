// ConsentSimulator: the consent SDK in test mode. Update answers after the profile's latency (with its
// update error, if any) and learns whether a form is required; the form step shows the consent dialog
// on the overlay and answers when Accept or Decline is pressed, or by itself after choiceDelay when
// the profile makes the choice. CanRequestAds follows the outcome.
#pragma once
#include "engine/services/consent/consent.h"

namespace engine {

class ServiceSimulators;

class ConsentSimulator : public Consent {
public:
    explicit ConsentSimulator(ServiceSimulators& hub) : hub_(hub) {}

    void Update(const ConsentRequestParameters& parameters, Done done) override;
    using Consent::LoadAndShowConsentFormIfRequired;
    void LoadAndShowConsentFormIfRequired(Done done, std::function<void()> shown) override;
    bool CanRequestAds() override;
    ConsentStatus consentStatus() override;

    bool formShown() const { return formShown_; }

private:
    void Choose(bool accepted);

    ServiceSimulators& hub_;
    ConsentStatus status_ = ConsentStatus::Unknown;
    bool canRequestAds_ = false, formShown_ = false;
    Done formDone_;
};

}  // namespace engine
