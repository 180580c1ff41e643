// ServiceAnswers: the queue through which every SDK answer and event reaches the game.
//
// An SDK never calls back inside the call that caused the answer: it posts the answer here with the
// unscaled time at which it is due, and the frame delivers every answer due by then right after
// routines and tasks resume (step 5 of Runtime::Frame), in order of due time, ties in posting order.
// An answer posted while answers are being delivered waits for the next frame's delivery, even when
// it is already due, so an SDK that answers a call made from a handler can never loop within a frame.
// Due times run on the unscaled clock: a time scale of 0 never holds an answer back.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class ServiceAnswers {
public:
    using Answer = std::function<void()>;

    // Queues `answer` for delivery once the unscaled clock reaches `due` (seconds of the run).
    void PostAt(double due, Answer answer);
    // Queues `answer` for `delay` seconds of unscaled time from now (the frame's unscaled time).
    void PostAfter(double delay, Answer answer);
    // The unscaled time of the current frame, the clock every due time is measured on.
    static double Now();

    // Delivers every answer due by Now() that was queued before this call began.
    void Deliver();

    std::size_t pending() const { return queue_.size(); }
    // The earliest due time queued, or a negative value when nothing is queued.
    double nextDue() const;
    void Clear() { queue_.clear(); }

private:
    struct Entry {
        double due;
        std::uint64_t serial;
        Answer answer;
    };
    std::vector<Entry> queue_;  // a heap on (due, serial)
    std::uint64_t nextSerial_ = 0;
};

}  // namespace engine
