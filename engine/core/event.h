// Multicast callback lists.
//
// Callbacks run in the order they joined; joining twice runs twice; Remove(subscription) removes
// exactly that registration. Adding or removing while the event runs is safe and takes effect at the
// next Invoke: a callback added during Invoke does not run in it, one removed during it still does.
// Invoking allocates nothing.
#pragma once
#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

namespace engine {

// Names one registration of one event; an empty subscription removes nothing.
struct Subscription {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    Subscription Add(Callback callback) {
        Subscription s{++lastId_};
        entries_.push_back({s.id, std::move(callback), false, 0});
        return s;
    }

    // Removes the registration `s` names; returns whether it was there. While the event runs the entry
    // stays in the list (and still runs in this Invoke) and is dropped when the outermost Invoke ends.
    bool Remove(Subscription s) {
        for (auto& e : entries_) {
            if (e.id == s.id && !e.removed) {
                e.removed = true;
                e.removedAt = serial_;
                if (depth_ == 0) Compact();
                return true;
            }
        }
        return false;
    }

    void Clear() {
        for (auto& e : entries_) {
            if (!e.removed) e.removedAt = serial_;
            e.removed = true;
        }
        if (depth_ == 0) Compact();
    }

    // Runs every callback that had joined before this call, even one removed meanwhile.
    template <class... CallArgs>
    void Invoke(CallArgs&&... args) {
        const std::size_t count = entries_.size();
        const std::uint64_t lastIdAtStart = lastId_;
        const std::uint64_t serial = ++serial_;
        ++depth_;
        struct Guard {
            Event* e;
            ~Guard() {
                if (--e->depth_ == 0) e->Compact();
            }
        } guard{this};
        for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
            // Entries removed by an earlier Invoke that already ended are gone; entries removed during
            // this one still run, as the list was when it started.
            if (entries_[i].id > lastIdAtStart) break;
            if (entries_[i].removed && entries_[i].removedAt < serial) continue;
            entries_[i].callback(args...);
        }
    }

    bool Empty() const {
        for (auto& e : entries_)
            if (!e.removed) return false;
        return true;
    }
    std::size_t Count() const {
        return std::size_t(std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e.removed; }));
    }

private:
    struct Entry {
        std::uint64_t id;
        Callback callback;
        bool removed;
        std::uint64_t removedAt;  // serial of the latest Invoke started when it was removed
    };

    void Compact() {
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.removed; }),
                       entries_.end());
    }

    // A deque, so a callback that joins while the event runs never moves the one that is running.
    std::deque<Entry> entries_;
    std::uint64_t lastId_ = 0;
    std::uint64_t serial_ = 0;  // counts Invoke calls, so nested ones see removals made before them
    int depth_ = 0;
};

}  // namespace engine
