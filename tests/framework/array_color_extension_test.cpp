// ArrayExtension over std::vector (missing arrays, first occurrences, missing elements) and
// ColorExtension's text colours.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/extensions/array_extension.h"
#include "framework/core/extensions/color_extension.h"
#include "tests/support/param_names.h"

namespace ae = GameEngine::Core::Extension::ArrayExtension;
using GameEngine::Core::Extension::ColorExtension::GenerateColorByText;

// Both forms of a missing array are covered, the empty optional and the null pointer. Adding to
// either is a no-op: no array is created and nothing is dereferenced.
TEST(ArrayExtension, AddAndAddRangeLeaveAMissingArrayMissing) {
    std::optional<std::vector<int>> missing;
    ae::Add(missing, 1);
    ae::AddRange(missing, std::vector<int>{1, 2});
    EXPECT_FALSE(missing);
    std::vector<int>* none = nullptr;
    ae::Add(none, 1);
    ae::AddRange(none, std::vector<int>{1});
}

TEST(ArrayExtension, AddAndAddRangeAppend) {
    std::optional<std::vector<int>> arr = std::vector<int>{1, 2};
    ae::Add(arr, 3);
    EXPECT_EQ(*arr, (std::vector<int>{1, 2, 3}));
    ae::AddRange(arr, std::vector<int>{});
    EXPECT_EQ(*arr, (std::vector<int>{1, 2, 3}));
    std::vector<int> plain{7};
    // The pointer form changes the caller's vector in place and keeps the order of the added
    // range.
    ae::AddRange(&plain, std::vector<int>{8, 9});
    EXPECT_EQ(plain, (std::vector<int>{7, 8, 9}));
}

// An index of -1 stands for an item that is not found, and afterRemove then equals arr.
struct FindCase {
    std::vector<std::string> arr;
    std::string item;
    int index;
    std::vector<std::string> afterRemove;
};

class ArrayFind : public testing::TestWithParam<FindCase> {};

TEST_P(ArrayFind, IndexOfContainsAndRemoveUseTheFirstOccurrence) {
    const FindCase& c = GetParam();
    EXPECT_EQ(ae::IndexOf(c.arr, c.item), c.index);
    // Contains must agree with IndexOf, so its expected value is derived from the index and needs
    // no column of its own.
    EXPECT_EQ(ae::Contains(c.arr, c.item), c.index >= 0);
    // Remove works in place and the test parameter is const, so it gets a copy.
    std::vector<std::string> arr = c.arr;
    ae::Remove(arr, c.item);
    EXPECT_EQ(arr, c.afterRemove);
}

// The second case settles duplicates: "a" is found at 0 and not at 2, and removing it leaves {"b",
// "a"}, with the later one still there. The last case covers an empty array.
INSTANTIATE_TEST_SUITE_P(Cases, ArrayFind,
                         testing::Values(FindCase{{"a", "b", "c"}, "b", 1, {"a", "c"}},
                                         FindCase{{"a", "b", "a"}, "a", 0, {"b", "a"}},
                                         FindCase{{"a", "b"}, "z", -1, {"a", "b"}},
                                         FindCase{{}, "a", -1, {}}),
                         testing_support::NameFrom<&FindCase::item>());

TEST(ArrayExtension, RemoveAtKeepsTheOrderOfTheRest) {
    std::vector<int> arr{1, 2, 3, 4};
    ae::RemoveAt(arr, 1);
    EXPECT_EQ(arr, (std::vector<int>{1, 3, 4}));
    // The index refers to the array already shortened to {1, 3, 4}, so 2 is now its last element
    // and the 4 goes.
    ae::RemoveAt(arr, 2);
    EXPECT_EQ(arr, (std::vector<int>{1, 3}));
}

TEST(ArrayExtension, FilterNeverCallsTheConditionWithAMissingElement) {
    auto a = std::make_shared<int>(1), b = std::make_shared<int>(2), c = std::make_shared<int>(3);
    std::vector<std::shared_ptr<int>> arr{a, nullptr, b, nullptr, c};
    int calls = 0;
    // Filter has to test each element for null before handing it over. Of five elements two are
    // null, hence three calls, and the nulls are left out of the result too.
    auto odd = ae::Filter(arr, [&](const std::shared_ptr<int>& p) {
        ++calls;
        return *p % 2 == 1;  // would crash on a missing element
    });
    EXPECT_EQ(calls, 3);
    // Shared pointers compare by address, so the result must hold the same objects and not copies
    // of their values.
    EXPECT_EQ(odd, (std::vector<std::shared_ptr<int>>{a, c}));

    // Plain integers have no missing state, so all three elements must reach the condition.
    std::vector<int> zeros{0, 1, 0};
    EXPECT_EQ(ae::Filter(zeros, [](int) { return true; }).size(), 3u) << "0 is a value, not a missing element";
}

TEST(ColorExtension, TheSameTextGivesTheSameOpaqueColourAndOthersDiffer) {
    const engine::Color a = GenerateColorByText("Player");
    EXPECT_EQ(a, GenerateColorByText("Player"));
    EXPECT_EQ(a.a, 1.0f);
    // This holds for the chosen pair but not for all texts: the colour takes three bytes of the
    // 32-bit hash, so two texts can share one.
    EXPECT_NE(a, GenerateColorByText("Enemy"));
    // FNV-1a of "" is 0x811C9DC5: channels 0x1C, 0x9D, 0xC5.
    EXPECT_EQ(GenerateColorByText(""), (engine::Color{0x1C / 255.0f, 0x9D / 255.0f, 0xC5 / 255.0f, 1.0f}));
}
