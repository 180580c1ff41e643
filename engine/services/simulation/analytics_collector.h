// AnalyticsCollector: forwards the analytics and attribution entries of the event log to an http(s)
// collector in batches, as a real pipeline would receive them.
//
// Entries wait until kBatchSeconds of unscaled time have passed since the last batch was made or
// kBatchSize of them wait; they then become one batch (a JSON array of event-log lines) at the back of
// a queue. Batches are posted from the front, one request at a time, on a worker thread: the game never
// waits on the collector.
//
// Delivery: a batch the collector did not take (an HTTP error status, or the body never fully sent:
// refused, unreachable) goes back to the front of the queue and is tried again after a delay that
// doubles from kBatchSeconds up to kMaxRetrySeconds. A batch whose body went out but whose answer never
// came (a timeout) may have been taken: it is not sent again, so no entry reaches the collector twice,
// and a warning says so. The queue holds at most kMaxBatches; beyond, the oldest batch is dropped with
// a warning. When the collector is destroyed (the run ends) it waits for the request in flight and
// posts what is left, all within kExitFlushSeconds, and warns about anything undelivered.
//
// Headless, each answer is taken `answerDelay` of game time after its batch was sent, whenever the
// network got there (engine/net/web_hand_off.h), so the batches and the retries fall at the same frames
// from run to run.
#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/service_event_log.h"

namespace engine {

namespace detail {
struct WebTransfer;
}

class AnalyticsCollector {
public:
    static constexpr double kBatchSeconds = 2;
    static constexpr std::size_t kBatchSize = 50;
    static constexpr float kTimeoutSeconds = 10;
    static constexpr double kMaxRetrySeconds = 30;
    static constexpr std::size_t kMaxBatches = 64;
    static constexpr double kExitFlushSeconds = 2;
    static constexpr long kFlushGraceMs = 1000;  // a flushed transfer's timeout past the exit bound

    explicit AnalyticsCollector(std::string url, double answerDelay = 0);
    ~AnalyticsCollector();
    AnalyticsCollector(const AnalyticsCollector&) = delete;
    AnalyticsCollector& operator=(const AnalyticsCollector&) = delete;

    // Queues `entry` when it is an analytics or attribution call.
    void Take(const ServiceLogEntry& entry);
    // Answer phase: settles the request in flight, makes a batch when one is due and sends the next.
    void Pump();
    // Entries not yet in a batch, and batches not yet delivered (the one in flight not counted).
    std::size_t waiting() const { return waiting_.size(); }
    std::size_t queued() const { return queue_.size(); }
    int batchesSent() const { return sent_; }
    int batchesFailed() const { return failed_; }

private:
    struct Batch {
        std::string body;
        std::size_t entries = 0;
    };
    void MakeBatch();
    void Send(Batch batch, long timeoutMs);
    // Takes the outcome of the request in flight: counted, or queued again when the collector did not
    // take it. `answered` false: none came in time (the transfer's record is not read).
    void Settle(double now, bool answered);
    void Flush();

    std::string url_;
    double answerDelay_;
    std::vector<std::string> waiting_;
    std::deque<Batch> queue_;
    std::shared_ptr<detail::WebTransfer> inFlight_;
    Batch inFlightBatch_;
    double lastBatch_ = 0, nextTry_ = 0, retryDelay_ = kBatchSeconds;
    int sent_ = 0, failed_ = 0;
    bool usable_ = true;
};

}  // namespace engine
