// Readable names for parameterised tests: the case's text field with everything but letters, digits
// and underscores dropped (cut to 32 characters; "empty" when nothing is left), then its index, so
// names are unique and the same in every build ("ThisIsATest_0", "httpatest_3", "empty_5").
//
//   INSTANTIATE_TEST_SUITE_P(Examples, Suite, testing::Values(...), testing_support::NameFrom<&Case::text>());
#pragma once
#include <cctype>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace testing_support {

template <auto Field>
struct NameFrom {
    template <class Param>
    std::string operator()(const testing::TestParamInfo<Param>& info) const {
        std::string name;
        for (const char c : std::string_view(info.param.*Field))
            if (name.size() < 32 && (std::isalnum(static_cast<unsigned char>(c)) || c == '_')) name += c;
        return (name.empty() ? "empty" : name) + "_" + std::to_string(info.index);
    }
};

}  // namespace testing_support
