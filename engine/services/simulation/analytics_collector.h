// AnalyticsCollector: forwards the analytics and attribution entries of the event log to an http(s)
// collector in batches, as a real pipeline would receive them.
//
// A batch (a JSON array of event-log entries) is posted through WebRequest once kBatchSeconds of
// unscaled time have passed since the last one or kBatchSize entries wait, one request at a time. The
// game never waits on it: a slow collector only delays batches, and a failing one costs its batch and
// one warning in the engine log.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/net/web_request.h"
#include "engine/services/service_event_log.h"

namespace engine {

class AnalyticsCollector {
public:
    static constexpr double kBatchSeconds = 2;
    static constexpr std::size_t kBatchSize = 50;
    static constexpr float kTimeoutSeconds = 10;

    explicit AnalyticsCollector(std::string url) : url_(std::move(url)) {}

    // Queues `entry` when it is an analytics or attribution call.
    void Take(const ServiceLogEntry& entry);
    // Answer phase: finishes the request in flight and sends the next batch when one is due.
    void Pump();
    std::size_t waiting() const { return waiting_.size(); }
    int batchesSent() const { return sent_; }
    int batchesFailed() const { return failed_; }

private:
    std::string url_;
    std::vector<std::string> waiting_;
    std::unique_ptr<WebRequest> inFlight_;
    double lastSend_ = 0;
    int sent_ = 0, failed_ = 0;
};

}  // namespace engine
