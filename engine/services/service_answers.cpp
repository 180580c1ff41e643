// The SDK answer queue: a heap on (due time, posting order), drained once per frame.
#include "engine/services/service_answers.h"

#include <algorithm>

#include "engine/core/runtime.h"

namespace engine {
namespace {

// A later entry sorts first, so the heap's front is the earliest due (then the earliest posted).
bool Later(double dueA, std::uint64_t serialA, double dueB, std::uint64_t serialB) {
    return dueA != dueB ? dueA > dueB : serialA > serialB;
}

}  // namespace

void ServiceAnswers::PostAt(double due, Answer answer) {
    queue_.push_back({due, nextSerial_++, std::move(answer)});
    std::push_heap(queue_.begin(), queue_.end(),
                   [](const Entry& a, const Entry& b) { return Later(a.due, a.serial, b.due, b.serial); });
}

void ServiceAnswers::PostAfter(double delay, Answer answer) { PostAt(Now() + std::max(delay, 0.0), std::move(answer)); }

double ServiceAnswers::Now() { return Runtime::Exists() ? Runtime::Get().time().unscaledTime : 0.0; }

double ServiceAnswers::nextDue() const { return queue_.empty() ? -1.0 : queue_.front().due; }

void ServiceAnswers::Deliver() {
    const double now = Now();
    const std::uint64_t postedBefore = nextSerial_;
    auto later = [](const Entry& a, const Entry& b) { return Later(a.due, a.serial, b.due, b.serial); };
    // Entries posted during this delivery that are already due sit at the front with a serial of
    // `postedBefore` or more; they are set aside and put back afterwards.
    std::vector<Entry> postponed;
    while (!queue_.empty() && queue_.front().due <= now) {
        std::pop_heap(queue_.begin(), queue_.end(), later);
        Entry entry = std::move(queue_.back());
        queue_.pop_back();
        if (entry.serial >= postedBefore) {
            postponed.push_back(std::move(entry));
            continue;
        }
        entry.answer();
    }
    for (auto& entry : postponed) {
        queue_.push_back(std::move(entry));
        std::push_heap(queue_.begin(), queue_.end(), later);
    }
}

}  // namespace engine
