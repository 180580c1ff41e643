// Ad impressions: parameter lists, sends and revenue records.
#include "sdk/analytics/ad_impressions.h"

#include <fmt/format.h>

#include "engine/services/services.h"
#include "sdk/core/qv_utils.h"
#include "sdk/firebase/firebase_manager.h"

namespace QuorvaneSDK::AdImpressions {

namespace {

// Turns an ad SDK's impression data into analytics parameters and attribution records. A display
// ad's paid event enters at ReportDisplayAd, which builds the list once, sends it at once or hands
// it to SendWhenReady, and records the revenue in both cases. For mediated impressions the
// parameter list and the revenue record come from separate calls. No state is kept between calls:
// an impression that has to wait lives in its routine's own copy of the parameters.
engine::AnalyticsParameter Text(const char* name, std::string value) { return {name, std::move(value)}; }
engine::AnalyticsParameter Number(const char* name, double value) { return {name, value}; }

}  // namespace

Parameters MediationParameters(const engine::MediationImpressionData& impression) {
    // An impression without a revenue is still described in full, with a "value" of 0.
    return {Text("ad_platform", "ironSource"),        Text("ad_source", impression.adNetwork),
            Text("ad_unit_name", impression.instanceName), Text("ad_format", impression.adUnit),
            Text("currency", "USD"),                  Number("value", impression.revenue.value_or(0))};
}

void LogMediationRevenue(const engine::MediationImpressionData& impression) {
    const double revenue = impression.revenue.value_or(0);
    const engine::AttributionParameters map{{"ad_unit", impression.instanceId}};
    const engine::AdRevenueNetwork code = engine::AdRevenueNetwork::AdMediation;
    engine::Services::attribution().LogAdRevenue(impression.adNetwork, code, revenue, "USD", map);
    QV_Utils::LogInfo(fmt::format(
        "==> Log ads revenue: NetworkName: {0} - NetworkType: {1} - Revenue: {2} - Currency: {3} - Dictionary: {4}",
        impression.adNetwork, engine::AdRevenueNetworkName(code), revenue, "USD",
        engine::AttributionParametersText(map)));
}

// The cast comes before the division so that fractions survive: 1,500 micros give 0.0015, where an
// integer division would give 0.
double ValueOf(const engine::AdValue& value) { return double(value.valueMicros) / 1'000'000.0; }

Parameters DisplayAdParameters(const std::string& format, const engine::AdValue& value,
                               const engine::ResponseInfo& response) {
    const engine::AdapterResponseInfo& adapter = response.loadedAdapterResponseInfo;
    return {Text("ad_platform", "Admob"),         Text("ad_source", adapter.adSourceName),
            Text("ad_unit_name", adapter.adSourceId), Text("ad_format", format),
            Number("value", ValueOf(value)),      Text("currency", value.currencyCode.value_or(""))};
}

void Send(const Parameters& parameters) { engine::Services::analytics().LogEvent(kEventName, parameters); }

void ReportDisplayAd(engine::Component& owner, const std::string& format, const engine::AdValue& value,
                     const engine::ResponseInfo& response) {
    const engine::AdapterResponseInfo& adapter = response.loadedAdapterResponseInfo;
    const double amount = ValueOf(value);
    const std::string currency = value.currencyCode.value_or("");
    QV_Utils::LogInfo(fmt::format("==> Log ads impression: {0} from {1}", format, adapter.adSourceName));
    // Built before the readiness test, so a delayed send carries this event's values and needs
    // none of the references passed in.
    Parameters parameters = DisplayAdParameters(format, value, response);
    if (FirebaseManager::IsReady()) {
        QV_Utils::LogInfo("==> Send ad_impression: " + format);
        Send(parameters);
    } else {
        owner.StartRoutine(SendWhenReady(std::move(parameters), 2));
    }
    // The attribution record takes texts, so the amount is formatted here, while the analytics
    // list keeps it as a number.
    const engine::AttributionParameters extra{{"ad_platform", "Admob"},        {"ad_source", adapter.adSourceName},
                                              {"ad_unit_name", adapter.adSourceId}, {"ad_format", format},
                                              {"value", fmt::format("{}", amount)}, {"currency", currency}};
    engine::Services::attribution().LogAdRevenue(adapter.adSourceName, engine::AdRevenueNetwork::DisplayAds, amount,
                                                 currency, extra);
    QV_Utils::LogInfo(fmt::format("==> Log ads revenue: {0} {1} {2}", adapter.adSourceName, amount, currency));
}

// The parameters are taken by value because the coroutine outlives the call that starts it; a
// reference could dangle after the first wait.
engine::Routine SendWhenReady(Parameters parameters, float delay) {
    for (;;) {
        QV_Utils::LogInfo(fmt::format("==> Analytics not ready, ad_impression retried in {0} s", delay));
        co_await engine::WaitSeconds(delay);
        // Readiness is tested only after a wait, so the event is never sent before `delay` has
        // passed. The wait doubles without a cap: starting from 2, the tests come 2, 6, 14 and 30
        // s after the start.
        if (FirebaseManager::IsReady()) break;
        delay *= 2;
    }
    Send(parameters);
}

}  // namespace QuorvaneSDK::AdImpressions
