// Who hears of a contact and what a step spends on it: stay listeners added while a contact lasts,
// listeners for one phase only, and pairs nobody listens to.
#include <gtest/gtest.h>

#include "physics_fixture.h"

using namespace physics_test;

namespace {

// Listens for one phase only.
class EnterListener : public Component {
public:
    int enters = 0;
    std::vector<ContactPoint> contacts;
    void OnCollisionEnter(const Collision& c) override {
        ++enters;
        contacts.assign(c.contacts.begin(), c.contacts.end());
    }
};

class ExitListener : public Component {
public:
    int exits = 0;
    void OnCollisionExit(const Collision&) override { ++exits; }
};

// Once armed, its first stay gives `target` a ContactLog.
class AddsListenerOnStay : public Component {
public:
    SceneObject* target = nullptr;
    bool armed = false;
    ContactLog* added = nullptr;
    void OnCollisionStay(const Collision&) override {
        if (armed && !added) added = target->AddComponent<ContactLog>();
    }
};

}  // namespace

// The pair has touched for a while and nobody listened; a listener added then gets a stay at every
// later step, and no enter (that was before its time).
TEST(ContactDelivery, AStayListenerAddedMidContactGetsStaysFromTheNextStep) {
    struct Case {
        const char* what;
        bool trigger;
        bool onTheBody;  // else on the floor or zone
    };
    for (Case c : {Case{"solid, on the body", false, true}, Case{"solid, on the floor", false, false},
                   Case{"trigger, on the body", true, true}, Case{"trigger, on the zone", true, false}}) {
        SCOPED_TRACE(c.what);
        HeadlessRunner runner(OneStepPerFrame());
        BoxCollider* ground = c.trigger ? MakeTrigger("zone", {0, 0}, {2, 2}) : MakeBox("floor", {0, 0}, {10, 1});
        PhysicsBody* body = MakeBody("box", c.trigger ? Vec2{0, 0} : Vec2{0, 1.2f}, {1, 1});
        if (c.trigger) body->SetGravityScale(0);
        runner.Step(20);
        auto* log = (c.onTheBody ? body->gameObject() : ground->gameObject()).AddComponent<ContactLog>();
        runner.Step(5);
        EXPECT_EQ(c.trigger ? log->triggerStays : log->collisionStays, 5);
        EXPECT_EQ(log->collisionEnters + log->triggerEnters, 0);
    }
}

// Two boxes rest on a floor; the one that landed first has the earlier pair. A stay callback that gives
// the other box a listener reaches it within the same delivery when its pair comes later, and from
// the next step when its pair came earlier.
TEST(ContactDelivery, AStayListenerAddedByACallbackHearsInPairOrder) {
    struct Case {
        const char* what;
        bool firstAdds;
        int staysAtOnce;
    };
    for (Case c : {Case{"the first to land gives the second a listener", true, 1},
                   Case{"the second to land gives the first a listener", false, 0}}) {
        SCOPED_TRACE(c.what);
        HeadlessRunner runner(OneStepPerFrame());
        MakeBox("floor", {0, 0}, {10, 1});
        PhysicsBody* first = MakeBody("first", {-2, 1.1f}, {1, 1});
        PhysicsBody* second = MakeBody("second", {2, 3}, {1, 1});
        SceneObject& adder = (c.firstAdds ? first : second)->gameObject();
        auto* adds = adder.AddComponent<AddsListenerOnStay>();
        adds->target = &(c.firstAdds ? second : first)->gameObject();
        runner.Step(60);  // both at rest
        adds->armed = true;
        runner.Step(1);
        ASSERT_NE(adds->added, nullptr);
        EXPECT_EQ(adds->added->collisionStays, c.staysAtOnce);
        runner.Step(1);
        EXPECT_EQ(adds->added->collisionStays, c.staysAtOnce + 1);
    }
}

// Five boxes land on a floor that nobody listens to; once they rest, a step spends nothing on them
// after Box2D's own work, and no contact points were ever worked out.
TEST(ContactDelivery, RestingContactsNobodyListensToCostNothingAfterTheStep) {
    HeadlessRunner runner(OneStepPerFrame());
    MakeBox("floor", {0, 0}, {20, 1});
    for (int i = 0; i < 5; ++i) MakeBody("box", {-8.0f + 4 * float(i), 1.1f + float(i)}, {1, 1});
    runner.Step(100);
    const ContactWork settled = PhysicsWorld::Get().contactWork();
    EXPECT_GT(settled.pairsLookedAt, 0u);  // each landing was looked at
    runner.Step(50);
    EXPECT_EQ(PhysicsWorld::Get().contactWork().pairsLookedAt, settled.pairsLookedAt);
    EXPECT_EQ(PhysicsWorld::Get().contactWork().pointSets, 0u);
}

// An enter goes to the side that listens for it, with contact points worked out once, for it; an
// exit to the side that listens for exits, with none; the stays in between to nobody.
TEST(ContactDelivery, EachPhaseReachesTheSideListeningForItWithPointsWorkedOutOnlyForIt) {
    struct Case {
        const char* what;
        bool enterOnTheBox;  // and the exit listener on the floor; else the other way round
        float normalY;       // as the enter listener sees it
    };
    for (Case c : {Case{"enter heard by the box, exit by the floor", true, 1},
                   Case{"enter heard by the floor, exit by the box", false, -1}}) {
        SCOPED_TRACE(c.what);
        HeadlessRunner runner(OneStepPerFrame());
        BoxCollider* floor = MakeBox("floor", {0, 0}, {10, 1});
        PhysicsBody* box = MakeBody("box", {0, 1.2f}, {1, 1});
        SceneObject& enterSide = c.enterOnTheBox ? box->gameObject() : floor->gameObject();
        SceneObject& exitSide = c.enterOnTheBox ? floor->gameObject() : box->gameObject();
        auto* enter = enterSide.AddComponent<EnterListener>();
        auto* exit = exitSide.AddComponent<ExitListener>();
        ASSERT_TRUE(runner.StepUntil([&] { return enter->enters > 0; }, 50));
        ASSERT_EQ(enter->contacts.size(), 2u);
        for (const ContactPoint& p : enter->contacts) EXPECT_NEAR(p.normal.y, c.normalY, 1e-5);
        runner.Step(20);
        const ContactWork resting = PhysicsWorld::Get().contactWork();
        EXPECT_EQ(resting.pointSets, 1u);
        runner.Step(20);
        EXPECT_EQ(PhysicsWorld::Get().contactWork().pairsLookedAt, resting.pairsLookedAt);

        box->transform().SetPosition({0, 5});
        runner.Step(1);
        EXPECT_EQ(exit->exits, 1);
        EXPECT_EQ(enter->enters, 1);
        EXPECT_EQ(PhysicsWorld::Get().contactWork().pointSets, 1u);
    }
}
