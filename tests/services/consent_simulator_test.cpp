// The simulated consent SDK: each path through update and form, the dialog's buttons, and a form step
// that still ends while the game's time scale is 0.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/services/simulation/consent_simulator.h"
#include "service_fixture.h"

using namespace engine;
using services_test::ServiceTest;

namespace {

// Runs the two-step consent flow against a profile and watches three things: the callbacks'
// results, whether the overlay shows the dialog, and whether ads may be requested afterwards.
// Answers arrive only as frames are stepped, so each test starts the flow, steps until an outcome
// is recorded, and presses a button itself where the profile makes no choice.
class ConsentTest : public ServiceTest {
protected:
    Consent& sdk() { return Services::consent(); }

    struct Outcome {
        bool updated = false, formDone = false;
        std::optional<FormError> updateError, formError;
    };
    // Runs the flow as the game does: update, then (without an update error) the form step.
    void Flow(Outcome& o) {
        // These callbacks write into the caller's Outcome after Flow has returned, so it has to
        // outlive the whole flow.
        sdk().Update({}, [&](const std::optional<FormError>& e) {
            o.updated = true;
            o.updateError = e;
            // After an update error the form step is not started and formDone stays false, so a
            // waiting loop has to accept the error as an ending too.
            if (e) return;
            sdk().LoadAndShowConsentFormIfRequired([&](const std::optional<FormError>& f) {
                o.formDone = true;
                o.formError = f;
            });
        });
    }
};

TEST_F(ConsentTest, EachPath) {
    struct Case {
        const char* name;
        const char* profile;
        const char* press;  // "Accept", "Decline" or nothing
        bool updateError, formShown, formError, canRequestAds;
    };
    const Case cases[] = {
        {"not required", R"({"formRequired": false})", nullptr, false, false, false, true},
        {"not required, ads not allowed", R"({"formRequired": false, "canRequestAds": false})", nullptr, false, false, false, false},
        {"update error", R"({"updateError": "offline", "formRequired": true})", nullptr, true, false, false, false},
        {"accepted", R"({"formRequired": true})", "Accept", false, true, false, true},
        {"declined", R"({"formRequired": true})", "Decline", false, true, false, false},
        {"declined, ads still allowed", R"({"formRequired": true, "canRequestAdsAfterDecline": true})", "Decline", false, true, false, true},
        {"form error", R"({"formRequired": true, "formError": "cannot load"})", nullptr, false, false, true, false},
        {"profile accepts", R"({"formRequired": true, "choice": "accept", "choiceDelay": 0.5})", nullptr, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(std::string(R"({"consent": )") + c.profile + "}");
        // Also shows that consent from the case before does not carry over: the first case ends
        // with ads allowed, and the second must still begin with false.
        EXPECT_FALSE(sdk().CanRequestAds()) << "nothing known before the update";
        Outcome o;
        Flow(o);
        bool shown = false;
        // Latches the dialog's visibility on each check, because a profile that chooses by itself
        // has closed it again by the end. With a button to press, the flow cannot finish here: the
        // limit of 10 only gives the dialog time to appear, so the result is ignored.
        run().StepUntil([&] {
            shown = shown || sims().overlay().consentShown();
            return o.formDone || (o.updated && o.updateError);
        }, c.press ? 10 : 120);
        if (c.press) {
            ASSERT_TRUE(sims().overlay().consentShown());
            EXPECT_TRUE(Services::blocksGame());
            EXPECT_FALSE(o.formDone) << "the dialog waits for the user";
            // Compared as a std::string, since comparing two C strings with == would compare their
            // addresses.
            run().Tap(std::string(c.press) == "Accept" ? *sims().AcceptButton() : *sims().DeclineButton(), 1);
            ASSERT_TRUE(run().StepUntil([&] { return o.formDone; }, 5));
        }
        EXPECT_EQ(o.updateError.has_value(), c.updateError);
        EXPECT_EQ(shown || c.press, c.formShown);
        EXPECT_EQ(o.formError.has_value(), c.formError);
        EXPECT_EQ(sdk().CanRequestAds(), c.canRequestAds);
        EXPECT_FALSE(sims().overlay().consentShown());
        TearDown();
    }
}

TEST_F(ConsentTest, TheFormEndsWhileTheTimeScaleIsZero) {
    Start(R"({"consent": {"formRequired": true, "choice": "accept", "choiceDelay": 2}})");
    Outcome o;
    sdk().Update({}, [&](const std::optional<FormError>&) {
        // Set before the form step begins, so the 2 s choice delay runs wholly at time scale 0. At
        // about 1/60 s a frame it takes some 120 frames, inside the limit of 200.
        Time::SetTimeScale(0);  // as the game pauses itself for the form
        sdk().LoadAndShowConsentFormIfRequired([&](const std::optional<FormError>&) { o.formDone = true; });
    });
    EXPECT_TRUE(run().StepUntil([&] { return o.formDone; }, 200));
    EXPECT_EQ(sdk().consentStatus(), ConsentStatus::Obtained);
}

TEST_F(ConsentTest, DebugSettingsAreRecorded) {
    Start();
    ConsentRequestParameters p;
    p.debugSettings = ConsentDebugSettings{DebugGeography::EEA, {"HASH1"}};
    sdk().Update(p, {});
    // Read without stepping a frame: the call is logged inside Update itself, and it has to be the
    // newest entry.
    const auto& call = log().entries().back();
    EXPECT_EQ(call.name, "Update");
    EXPECT_EQ(call.params["debugGeography"], "EEA");
    EXPECT_EQ(call.params["testDeviceHashedIds"][0], "HASH1");
    // Not set above, so this checks that the default is written out as well.
    EXPECT_EQ(call.params["tagForUnderAgeOfConsent"], false);
}

}  // namespace
