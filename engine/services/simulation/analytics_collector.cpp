// Batch posting of analytics and attribution entries, with retries and the flush at the end of a run.
#include "engine/services/simulation/analytics_collector.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/net/web_hand_off.h"
#include "engine/net/web_request.h"
#include "engine/net/web_transfer.h"
#include "engine/services/service_answers.h"

namespace engine {
namespace {

// Collects selected event-log lines, joins them into JSON arrays and posts these one at a time.
// Entries move from waiting_ through MakeBatch to queue_, then through Send to inFlight_ and
// inFlightBatch_, until Settle counts the batch or puts it back. Pump drives this during the run
// without blocking; Flush drives the same steps from the destructor and does block, up to a
// deadline. Both rely on there being at most one request in flight.
constexpr long Milliseconds(double seconds) { return std::max(1L, long(seconds * 1000.0)); }

}  // namespace

// An address that is not http(s) leaves the object inert: Take, Pump and Flush all return at once.
AnalyticsCollector::AnalyticsCollector(std::string url, double answerDelay)
    : url_(std::move(url)), answerDelay_(answerDelay) {
    if (!IsWebAddress(url_)) {
        usable_ = false;
        Log::Warning(fmt::format("Services: the analytics collector at {} cannot be used: only http:// and https:// "
                                 "addresses are allowed",
                                 url_));
    }
}

AnalyticsCollector::~AnalyticsCollector() { Flush(); }

// Other calls of the two SDKs, such as setup calls, stay in the log and are not forwarded. The
// line is copied, so the log may drop its entry later.
void AnalyticsCollector::Take(const ServiceLogEntry& entry) {
    if (!usable_ || entry.direction != ServiceDirection::Call) return;
    if (entry.sdk != ServiceEventLog::kAnalytics && entry.sdk != ServiceEventLog::kAttribution) return;
    if (entry.name != "LogEvent" && entry.name != "SendEvent" && entry.name != "LogAdRevenue") return;
    waiting_.push_back(entry.line);
}

// Lines a and b become [a,b]; each is already a JSON object, so joining is enough. Callers check
// that waiting_ is not empty.
void AnalyticsCollector::MakeBatch() {
    Batch batch{"[", waiting_.size()};
    for (std::size_t i = 0; i < waiting_.size(); ++i) batch.body += (i ? "," : "") + waiting_[i];
    batch.body += "]";
    waiting_.clear();
    queue_.push_back(std::move(batch));
    if (queue_.size() > kMaxBatches) {
        Log::Warning(fmt::format("Services: the analytics collector at {} is behind by more than {} batches; "
                                 "{} entries were dropped",
                                 url_, kMaxBatches, queue_.front().entries));
        queue_.pop_front();
    }
}

// The body is copied into the transfer and the batch itself kept in inFlightBatch_, so that Settle
// can queue it again.
void AnalyticsCollector::Send(Batch batch, long timeoutMs) {
    auto transfer = std::make_shared<detail::WebTransfer>();
    transfer->url = url_;
    transfer->post = true;
    transfer->postBody = batch.body;
    transfer->contentType = "application/json";
    transfer->timeoutMs = timeoutMs;
    inFlight_ = transfer;
    inFlightBatch_ = std::move(batch);
    detail::SendWebTransfer(transfer, answerDelay_);
}

void AnalyticsCollector::Settle(double now, bool answered) {
    const detail::WebTransfer& t = *inFlight_;
    if (answered && t.result == WebRequestResult::Success) {
        ++sent_;
        retryDelay_ = kBatchSeconds;
    } else if (answered &&
               (t.responseCode >= 400 || t.uploadedBytes < static_cast<long long>(inFlightBatch_.body.size()))) {
        // An error status or a body cut short, say 400 of 900 bytes, means the batch was not
        // taken, so sending it again cannot duplicate it. It returns to the front, which keeps the
        // order.
        ++failed_;
        Log::Warning(fmt::format("Services: the analytics collector at {} did not take a batch: {}; it stays queued",
                                 url_, t.error));
        queue_.push_front(std::move(inFlightBatch_));
        nextTry_ = now + retryDelay_;
        // Successive failures wait 2, 4, 8, 16 and then 30 seconds; a success resets the delay to
        // 2.
        retryDelay_ = std::min(retryDelay_ * 2, kMaxRetrySeconds);
    } else {
        ++failed_;
        Log::Warning(fmt::format("Services: the analytics collector at {} did not answer for a batch of {} entries "
                                 "({}); it may have taken it, so it is not sent again",
                                 url_, inFlightBatch_.entries, answered ? t.error : "no answer in time"));
    }
    inFlight_.reset();
}

void AnalyticsCollector::Pump() {
    if (!usable_) return;
    const double now = ServiceAnswers::Now();
    if (inFlight_) {
        const detail::HandOff handOff = detail::TakeWebTransfer(*inFlight_);
        // While a request is out no batch is made, so waiting_ can grow past kBatchSize. That
        // number triggers a batch and does not cap it: 130 waiting entries go out as one.
        if (handOff == detail::HandOff::NotYet) return;
        Settle(now, handOff == detail::HandOff::Finished);
    }
    if (!waiting_.empty() && (now - lastBatch_ >= kBatchSeconds || waiting_.size() >= kBatchSize)) {
        MakeBatch();
        lastBatch_ = now;
    }
    // nextTry_ holds back the whole queue, not just the failed batch.
    if (!queue_.empty() && now >= nextTry_) {
        Batch next = std::move(queue_.front());
        queue_.pop_front();
        Send(std::move(next), Milliseconds(kTimeoutSeconds));
    }
}

// The run is ending: no more frames will pump, so this waits on its own thread, within one bound for
// the request in flight and everything still queued. A batch refused here is not tried again.
void AnalyticsCollector::Flush() {
    // Flush ignores nextTry_, so a batch waiting for its retry gets one more attempt now.
    if (!usable_) return;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(Milliseconds(kExitFlushSeconds));
    const auto remainingMs = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    };
    if (!waiting_.empty()) MakeBatch();
    std::size_t lost = 0;
    bool refused = false;
    // A request in flight is always seen through to an outcome or an abort; a queued batch is
    // started only while time remains and nothing has failed.
    while (inFlight_ || (!queue_.empty() && !refused && remainingMs() > 0)) {
        if (!inFlight_) {
            Batch next = std::move(queue_.front());
            queue_.pop_front();
            // The transfer's own timeout lies past the bound, so the bound decides and a batch left
            // without an answer is always counted as undelivered, never as settled by a timeout.
            Send(std::move(next), std::max(1L, long(remainingMs())) + kFlushGraceMs);
        }
        // The acquire load comes before Settle reads results that another thread writes.
        while (!inFlight_->finished.load(std::memory_order_acquire) && remainingMs() > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!inFlight_->finished.load(std::memory_order_acquire)) {
            inFlight_->abort.store(true, std::memory_order_relaxed);  // its worker ends on its own
            lost += inFlightBatch_.entries;
            inFlight_.reset();
            break;
        }
        // Settle returns nothing, so a change in failed_ reveals the failure. A refused batch is
        // back in queue_ and is counted as lost below.
        const int failedBefore = failed_;
        Settle(0, true);
        refused = failed_ != failedBefore;
    }
    for (const Batch& batch : queue_) lost += batch.entries;
    queue_.clear();
    if (lost)
        Log::Warning(fmt::format("Services: {} analytics entries were not delivered to {} before the run ended", lost,
                                 url_));
}

}  // namespace engine
