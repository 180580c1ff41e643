// StringExtension: the worked examples and the edges that matter, as tables.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "framework/core/extensions/string_extension.h"
#include "tests/support/param_names.h"

namespace se = GameEngine::Core::Extension::StringExtension;

// Runs the string helpers over tables of inputs and expected results, one table for each of word
// spacing, digit and letter splitting, and SHA-256, followed by single tests for capitalising,
// random strings and the separator constants. Each table has a case struct, a parameterised suite
// that makes one call, and a list of examples whose test names are built from the input text.
struct SpacesCase {
    const char* text;
    bool preserveAcronyms;
    const char* expected;
};

class AddSpacesToSentence : public testing::TestWithParam<SpacesCase> {};

TEST_P(AddSpacesToSentence, InsertsSpacesBeforeWords) {
    EXPECT_EQ(se::AddSpacesToSentence(GetParam().text, GetParam().preserveAcronyms), GetParam().expected);
}

// A capital after a lower-case letter gets a space in both modes. With acronyms preserved, a
// capital after another capital is also split off if a lower-case letter follows: the P of
// "HTMLPage" is, the C of "ABC" is not. Existing spaces are not doubled, and text of nothing but
// white space becomes empty.
INSTANTIATE_TEST_SUITE_P(Examples, AddSpacesToSentence,
                         testing::Values(SpacesCase{"ThisIsATest", false, "This Is ATest"},
                                         SpacesCase{"ThisIsATest", true, "This Is A Test"},
                                         SpacesCase{"MyHTMLPage", false, "My HTMLPage"},
                                         SpacesCase{"MyHTMLPage", true, "My HTML Page"},
                                         SpacesCase{"Already Spaced", false, "Already Spaced"},
                                         SpacesCase{"ABC", true, "ABC"},  // the last letter is never split off
                                         SpacesCase{"x", true, "x"},
                                         SpacesCase{"", false, ""},
                                         SpacesCase{"   \t", true, ""}),
                         testing_support::NameFrom<&SpacesCase::text>());

// Pieces are compared in order and include empty ones.
struct SplitCase {
    const char* input;
    std::vector<std::string> pieces;
};

class SplitOnDigitOrLetter : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitOnDigitOrLetter, SplitsBetweenDigitsAndLetters) {
    EXPECT_EQ(se::SplitOnDigitOrLetter(GetParam().input), GetParam().pieces);
}

// White space separates and is dropped, while a hyphen stays with the piece before it. "a 1"
// yields an empty piece in the middle, so callers cannot rely on every piece having text; empty
// input yields no pieces at all rather than one empty piece.
INSTANTIATE_TEST_SUITE_P(Examples, SplitOnDigitOrLetter,
                         testing::Values(SplitCase{"abc123def", {"abc", "123", "def"}},
                                         SplitCase{"123", {"123"}},
                                         SplitCase{"a b", {"a", "b"}},
                                         SplitCase{"a 1", {"a", "", "1"}},
                                         SplitCase{"x-1", {"x-", "1"}},
                                         SplitCase{"", {}}),
                         testing_support::NameFrom<&SplitCase::input>());

// The input is a std::string so that long runs can be built by count; the digest is 64 hex digits.
struct ShaCase {
    std::string input;
    const char* digest;
};

class CalculateSha256 : public testing::TestWithParam<ShaCase> {};

TEST_P(CalculateSha256, WritesLowerCaseHex) { EXPECT_EQ(se::CalculateSha256(GetParam().input), GetParam().digest); }

// Padding adds one marker byte and an eight-byte length to the message. 55 + 9 is exactly one
// 64-byte block, 56 + 9 needs a second, and 64 bytes are followed by a block of padding alone. The
// accented letter is hashed as its two UTF-8 bytes.
INSTANTIATE_TEST_SUITE_P(
    KnownDigests, CalculateSha256,
    testing::Values(ShaCase{"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
                    ShaCase{"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
                    ShaCase{"\xc3\xa9" /* é in UTF-8 */, "4a99557e4033c3539de2eb65472017cad5f9557f7a0625a09f1c3f6e2ba69c4c"},
                    // The padding's edges: the length still fits the last block (55), it does not (56),
                    // a whole block (64), and many blocks.
                    ShaCase{std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
                    ShaCase{"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
                    ShaCase{std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
                    ShaCase{std::string(1000, 'a'), "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3"}),
    testing_support::NameFrom<&ShaCase::input>());

TEST(StringExtension, UpToFirstChartLetterRaisesTheFirstCharacterAndRefusesEmptyText) {
    EXPECT_EQ(se::UpToFirstChartLetter("hello world"), "Hello world");
    // A first character without an upper-case form is left as it is; only empty text is an error.
    EXPECT_EQ(se::UpToFirstChartLetter("1st"), "1st");
    EXPECT_THROW(se::UpToFirstChartLetter(""), engine::ArgumentError);
}

TEST(StringExtension, RandomStringsHaveTheLengthAndAlphabetAsked) {
    EXPECT_EQ(se::GenerateRandomString(0), "");
    // A negative length is treated like zero and does not throw.
    EXPECT_EQ(se::GenerateRandomString(-3), "");
    const std::string s = se::GenerateRandomString(2000);
    ASSERT_EQ(s.size(), 2000u);
    std::set<char> seen(s.begin(), s.end());
    // std::isalnum is undefined for negative values, which a plain char can hold, hence the cast.
    for (char c : seen) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << c;
    // With even draws, a given character is missing from 2000 with a chance of about (61/62)^2000,
    // roughly 1 in 10^14, so the bound of 55 leaves ample room for chance.
    EXPECT_GT(seen.size(), 55u) << "2000 draws from 62 characters miss almost none";
}

TEST(StringExtension, SeparatorLines) {
    // Pins the exact lengths, 24 and 20 dashes, so a change to either constant shows up here.
    EXPECT_EQ(se::PROPERTY_LINE, std::string(24, '-'));
    EXPECT_EQ(se::PARAMETER_LINE, std::string(20, '-'));
}
