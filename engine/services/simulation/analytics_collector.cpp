// Batch posting of analytics and attribution entries.
#include "engine/services/simulation/analytics_collector.h"

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/services/service_answers.h"

namespace engine {

// Picks the event, send and ad-revenue calls out of the event log and posts their ready-made JSON
// lines as one array. Take only queues; Pump settles the request in flight and then decides
// whether the queue is due.
void AnalyticsCollector::Take(const ServiceLogEntry& entry) {
    if (entry.direction != ServiceDirection::Call) return;
    if (entry.sdk != ServiceEventLog::kAnalytics && entry.sdk != ServiceEventLog::kAttribution) return;
    if (entry.name != "LogEvent" && entry.name != "SendEvent" && entry.name != "LogAdRevenue") return;
    waiting_.push_back(entry.line);
}

void AnalyticsCollector::Pump() {
    if (inFlight_) {
        if (!inFlight_->isDone()) return;
        if (inFlight_->result() == WebRequestResult::Success) {
            ++sent_;
        } else {
            ++failed_;
            Log::Warning(fmt::format("Services: the analytics collector at {} did not take a batch: {}", url_,
                                     inFlight_->error()));
        }
        inFlight_.reset();
    }
    const double now = ServiceAnswers::Now();
    // With 10 entries 1.5 s after the last batch nothing goes out; at 2 s, or as soon as 50 wait,
    // it does.
    if (waiting_.empty() || (now - lastSend_ < kBatchSeconds && waiting_.size() < kBatchSize)) return;
    std::string body = "[";
    for (std::size_t i = 0; i < waiting_.size(); ++i) body += (i ? "," : "") + waiting_[i];
    body += "]";
    // The queue is emptied before the send, so a failed batch is counted and not posted again.
    waiting_.clear();
    lastSend_ = now;
    auto request = WebRequest::Post(url_, std::move(body), "application/json");
    request->timeout = kTimeoutSeconds;
    try {
        request->SendWebRequest();
    } catch (const Error& e) {
        ++failed_;
        Log::Warning(fmt::format("Services: the analytics collector at {} cannot be used: {}", url_, e.what()));
        return;
    }
    // Kept only once the send has started, so a refused request never blocks the next Pump.
    inFlight_ = std::move(request);
}

}  // namespace engine
