// StringExtension: small text helpers of the framework's toolbox.
//
// Letters, digits, upper case and white space are judged per byte in ASCII: bytes of multi-byte UTF-8
// characters are none of these, so such characters are copied through unchanged.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace GameEngine::Core::Extension::StringExtension {

// Separator lines for text reports: 24 and 20 hyphens.
inline constexpr std::string_view PROPERTY_LINE = "------------------------";
inline constexpr std::string_view PARAMETER_LINE = "--------------------";

// "ThisIsATest" gives "This Is ATest", or "This Is A Test" when acronyms are preserved; an empty or
// all-white-space text gives "".
std::string AddSpacesToSentence(std::string_view text, bool preserveAcronyms);
// The first character in upper case, the rest unchanged. Throws engine::ArgumentError for "".
std::string UpToFirstChartLetter(std::string_view text);
// "abc123def" gives {"abc", "123", "def"}. Spaces split too, keeping empty pieces ("a 1" gives
// {"a", "", "1"}); "" gives no pieces.
std::vector<std::string> SplitOnDigitOrLetter(std::string_view inputString);
// The SHA-256 digest of the bytes of `input`, as 64 lower-case hexadecimal digits.
std::string CalculateSha256(std::string_view input);
// `length` characters drawn uniformly from A-Z, a-z and 0-9, from a generator seeded from the clock
// on each call (not for secrets). 0 or less gives "".
std::string GenerateRandomString(int length);

}  // namespace GameEngine::Core::Extension::StringExtension
