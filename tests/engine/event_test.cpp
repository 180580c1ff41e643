// Multicast events: order, duplicates, exact removal and changes while running.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/event.h"

using engine::Event;
using engine::Subscription;

TEST(Event, RunsInJoinOrderAndTwiceWhenJoinedTwice) {
    Event<int> e;
    std::vector<std::string> calls;
    // The same callable is added twice, and each Add makes its own registration, so "a1" appears
    // on both sides of "b1" instead of being merged or grouped.
    auto a = [&](int v) { calls.push_back("a" + std::to_string(v)); };
    e.Add(a);
    e.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
    e.Add(a);
    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a1"}));
}

TEST(Event, RemoveTakesOutExactlyThatRegistration) {
    Event<> e;
    std::vector<int> calls;
    Subscription first = e.Add([&] { calls.push_back(1); });
    e.Add([&] { calls.push_back(2); });
    Subscription third = e.Add([&] { calls.push_back(1); });
    // The first and third callbacks both push 1, so the order tells which registration went: {1,
    // 2} means the third was taken out, while losing the first would give {2, 1}.
    EXPECT_TRUE(e.Remove(third));
    EXPECT_FALSE(e.Remove(third)) << "a second removal finds nothing";
    EXPECT_FALSE(e.Remove(Subscription{}));
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    e.Remove(first);
    calls.clear();
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{2}));
}

TEST(Event, ChangesWhileRunningTakeEffectAtTheNextInvoke) {
    Event<> e;
    std::vector<std::string> calls;
    Subscription later;
    // The callback captures `later` by reference because the subscription is assigned only after
    // this Add, yet before Invoke runs.
    e.Add([&] {
        calls.push_back("first");
        e.Remove(later);                                 // still runs in this Invoke
        e.Add([&] { calls.push_back("added"); });        // does not run in this Invoke
    });
    later = e.Add([&] { calls.push_back("later"); });
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "later"}));
    calls.clear();
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(Event, ANestedInvokeSeesRemovalsMadeBeforeIt) {
    Event<int> e;
    std::vector<std::string> calls;
    Subscription victim;
    e.Add([&](int depth) {
        calls.push_back("outer" + std::to_string(depth));
        if (depth == 0) {
            // Invoke(0) logs "outer0" and removes the victim. The nested Invoke(1) starts after
            // that removal, so it logs "outer1" alone, and depth 1 ends the recursion. The outer
            // Invoke then goes on with the callbacks it began with and still logs "victim0".
            e.Remove(victim);
            e.Invoke(1);
        }
    });
    victim = e.Add([&](int depth) { calls.push_back("victim" + std::to_string(depth)); });
    e.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer0", "outer1", "victim0"}));
    EXPECT_EQ(e.Count(), 1u);
}

TEST(Event, ACallbackThatJoinsManyWhileRunningIsNotMoved) {
    Event<> e;
    int ran = 0;
    std::string captured = "a long enough string to live on the heap, not inline in the callback";
    // `captured` is held by value inside the running callback, so relocating or freeing that
    // callback during the 100 Adds would break the read that follows. The final count is this
    // callback plus the 100 added.
    e.Add([&, captured] {
        for (int i = 0; i < 100; ++i) e.Add([] {});
        ran += captured.size() > 10 ? 1 : 0;  // reads its own capture after the list grew
    });
    e.Invoke();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(e.Count(), 101u);
}
