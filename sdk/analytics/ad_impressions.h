// Ad impressions and their revenue: the "ad_impression" analytics event and the attribution SDK's
// ad-revenue record, for mediated ads and for display ads (banner, MREC, app-open).
//
// The two parameter lists differ in their platform text and their order: mediated impressions end
// with currency then value, display-ad impressions with value then currency. Display-ad values are
// paid micros / 1,000,000.
#pragma once
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "engine/services/analytics/analytics.h"
#include "engine/services/display_ads/ad_types.h"
#include "engine/services/mediation/ad_mediation.h"

namespace QuorvaneSDK::AdImpressions {

using Parameters = std::vector<engine::AnalyticsParameter>;

inline constexpr const char* kEventName = "ad_impression";

// "ad_platform" "ironSource", "ad_source", "ad_unit_name", "ad_format", "currency" "USD", "value".
Parameters MediationParameters(const engine::MediationImpressionData& impression);
// The attribution record of a mediated impression ("ad_unit" = its instance id), and its log line.
void LogMediationRevenue(const engine::MediationImpressionData& impression);

// "ad_platform" "Admob", "ad_source", "ad_unit_name", "ad_format" `format`, "value", "currency".
Parameters DisplayAdParameters(const std::string& format, const engine::AdValue& value,
                               const engine::ResponseInfo& response);
// The paid amount in currency units.
double ValueOf(const engine::AdValue& value);

// Sends "ad_impression" with `parameters` to the analytics service now.
void Send(const Parameters& parameters);

// A display ad's paid event: sends the impression when the analytics service is ready, else retries
// on `owner` (after 2, 4, 8 ... s of game time, as long as `owner` lives); reports the revenue to the
// attribution SDK either way.
void ReportDisplayAd(engine::Component& owner, const std::string& format, const engine::AdValue& value,
                     const engine::ResponseInfo& response);
// Waits `delay` s, then sends if the service is ready, else waits twice as long and tries again.
engine::Routine SendWhenReady(Parameters parameters, float delay);

}  // namespace QuorvaneSDK::AdImpressions
