// The ease curves against values of the published Penner formulas, the Flash curves, and names.
#include <gtest/gtest.h>

#include <array>

#include "engine/tween/ease.h"

using engine::Ease;

namespace {

// Pairs one curve with its expected values. at[i] belongs to kT[i] in the test that reads the
// table, so both must keep the same order and length.
struct Reference {
    Ease ease;
    std::array<float, 5> at;  // at t = 0, 0.25, 0.5, 0.75, 1
};

// Computed in double precision from the published formulas (Back overshoot 1.70158, Elastic period
// 0.3 and 0.45 for InOut, Bounce 7.5625 / 2.75).
constexpr Reference kReferences[] = {
    {Ease::Linear, {0.0f, 0.25f, 0.5f, 0.75f, 1}},
    {Ease::InSine, {0.0f, 0.07612047f, 0.2928932f, 0.6173166f, 1}},
    {Ease::OutSine, {0.0f, 0.3826834f, 0.7071068f, 0.9238795f, 1}},
    {Ease::InOutSine, {0.0f, 0.1464466f, 0.5f, 0.8535534f, 1}},
    {Ease::InQuad, {0.0f, 0.0625f, 0.25f, 0.5625f, 1}},
    {Ease::OutQuad, {0.0f, 0.4375f, 0.75f, 0.9375f, 1}},
    {Ease::InOutQuad, {0.0f, 0.125f, 0.5f, 0.875f, 1}},
    {Ease::InCubic, {0.0f, 0.015625f, 0.125f, 0.421875f, 1}},
    {Ease::OutCubic, {0.0f, 0.578125f, 0.875f, 0.984375f, 1}},
    {Ease::InOutCubic, {0.0f, 0.0625f, 0.5f, 0.9375f, 1}},
    {Ease::InQuart, {0.0f, 0.00390625f, 0.0625f, 0.3164062f, 1}},
    {Ease::OutQuart, {0.0f, 0.6835938f, 0.9375f, 0.9960938f, 1}},
    {Ease::InOutQuart, {0.0f, 0.03125f, 0.5f, 0.96875f, 1}},
    {Ease::InQuint, {0.0f, 0.0009765625f, 0.03125f, 0.2373047f, 1}},
    {Ease::OutQuint, {0.0f, 0.7626953f, 0.96875f, 0.9990234f, 1}},
    {Ease::InOutQuint, {0.0f, 0.015625f, 0.5f, 0.984375f, 1}},
    {Ease::InExpo, {0.0f, 0.005524272f, 0.03125f, 0.1767767f, 1}},
    {Ease::OutExpo, {0.0f, 0.8232233f, 0.96875f, 0.9944757f, 1}},
    {Ease::InOutExpo, {0.0f, 0.015625f, 0.5f, 0.984375f, 1}},
    {Ease::InCirc, {0.0f, 0.03175416f, 0.1339746f, 0.3385622f, 1}},
    {Ease::OutCirc, {0.0f, 0.6614378f, 0.8660254f, 0.9682458f, 1}},
    {Ease::InOutCirc, {0.0f, 0.0669873f, 0.5f, 0.9330127f, 1}},
    {Ease::InElastic, {0.0f, -0.005524272f, -0.015625f, 0.08838835f, 1}},
    {Ease::OutElastic, {0.0f, 0.9116117f, 1.015625f, 1.005524f, 1}},
    {Ease::InOutElastic, {0.0f, 0.01196944f, 0.5f, 0.9880306f, 1}},
    {Ease::InBack, {0.0f, -0.06413656f, -0.0876975f, 0.1825903f, 1}},
    {Ease::OutBack, {0.0f, 0.8174097f, 1.087697f, 1.064137f, 1}},
    {Ease::InOutBack, {0.0f, -0.09968184f, 0.5f, 1.099682f, 1}},
    {Ease::InBounce, {0.0f, 0.02734375f, 0.234375f, 0.5273438f, 1}},
    {Ease::OutBounce, {0.0f, 0.4726562f, 0.765625f, 0.9726562f, 1}},
    {Ease::InOutBounce, {0.0f, 0.1171875f, 0.5f, 0.8828125f, 1}},
};

}  // namespace

// Walks the whole table at the five sample points. The Flash curves have no row here and get a
// test of their own below. The tolerance of 2e-6 leaves room for single-precision rounding, as the
// expected values carry about seven significant digits.
TEST(Ease, EveryPennerCurveMatchesThePublishedFormula) {
    constexpr float kT[] = {0, 0.25f, 0.5f, 0.75f, 1};
    for (const Reference& r : kReferences)
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(engine::Evaluate(r.ease, kT[i]), r.at[i], 2e-6f) << engine::EaseName(r.ease) << " at " << kT[i];
}

// Inputs below 0 must give the start value and inputs above 1 the end value, on each curve.
// Without the clamp InQuad, for example, would return 0.25 at -0.5 and 2.25 at 1.5.
TEST(Ease, ProgressOutsideZeroToOneIsClamped) {
    for (int i = 0; i < engine::kEaseCount; ++i) {
        // The cast needs the enumerators to run without gaps from 0 to kEaseCount - 1; the name
        // test below relies on the same rule.
        const Ease e = Ease(i);
        EXPECT_NEAR(engine::Evaluate(e, -0.5f), 0, 1e-6f) << engine::EaseName(e);
        EXPECT_NEAR(engine::Evaluate(e, 1.5f), 1, 1e-6f) << engine::EaseName(e);
    }
}

// Flash splits the time into three equal legs: up to 1 at 1/3, back to 0 at 2/3 and up to 1 again
// at the end. The variants follow the same legs with a quadratic ease inside each one.
TEST(Ease, FlashCurvesBlinkThreeTimesAndEndOnTheTarget) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // InFlash at 1/6 is half way up the first leg, so it gives 0.5² = 0.25. At 0.5 it is half way
    // down the second leg, which gives 1 - 0.25 = 0.75. InOutFlash at 1/12 is a quarter into the
    // first leg: 2 * 0.25² = 0.125.
    const Case cases[] = {
        {Ease::Flash, 0, 0},          {Ease::Flash, 1.0f / 6, 0.5f},   {Ease::Flash, 1.0f / 3, 1},
        {Ease::Flash, 0.5f, 0.5f},    {Ease::Flash, 2.0f / 3, 0},       {Ease::Flash, 5.0f / 6, 0.5f},
        {Ease::Flash, 1, 1},          {Ease::InFlash, 1.0f / 6, 0.25f}, {Ease::InFlash, 0.5f, 0.75f},
        {Ease::OutFlash, 1.0f / 6, 0.75f}, {Ease::OutFlash, 0.5f, 0.25f}, {Ease::InOutFlash, 1.0f / 12, 0.125f},
        {Ease::InOutFlash, 1.0f / 6, 0.5f}, {Ease::InFlash, 1, 1},       {Ease::InOutFlash, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(engine::Evaluate(c.ease, c.t), c.expected, 1e-5f) << engine::EaseName(c.ease) << " at " << c.t;
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreRefused) {
    for (int i = 0; i < engine::kEaseCount; ++i) {
        const Ease e = Ease(i);
        // ASSERT rather than EXPECT: an enumerator without a name ends the test here, before the
        // empty string is looked up.
        ASSERT_STRNE(engine::EaseName(e), "");
        EXPECT_EQ(engine::EaseFromName(engine::EaseName(e)), e);
    }
    EXPECT_STREQ(engine::EaseName(Ease::OutCubic), "OutCubic");
    // The lookup is case-sensitive. A name that matches no curve yields a result that tests false.
    EXPECT_FALSE(engine::EaseFromName("outcubic"));
    EXPECT_FALSE(engine::EaseFromName(""));
    EXPECT_FALSE(engine::EaseFromName("InOutWobble"));
}
