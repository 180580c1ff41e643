// StringExtension: spacing, splitting, digests and random text.
#include "framework/core/extensions/string_extension.h"

#include <chrono>
#include <random>

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/core/sha256.h"

namespace GameEngine::Core::Extension::StringExtension {
namespace {
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return IsUpper(c) || (c >= 'a' && c <= 'z'); }
bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
}  // namespace

std::string AddSpacesToSentence(std::string_view text, bool preserveAcronyms) {
    bool blank = true;
    // Empty text leaves this true as well, so the early return also protects the read of text[0]
    // below.
    for (char c : text) blank = blank && IsWhiteSpace(c);
    if (blank) return {};
    std::string out;
    out.reserve(text.size() * 2);
    out += text[0];
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (IsUpper(text[i])) {
            // A digit or punctuation mark before the capital counts here too: "Level2Boss" becomes
            // "Level2 Boss".
            const bool afterLower = text[i - 1] != ' ' && !IsUpper(text[i - 1]);
            // The last capital of a run starts the next word: in "HTTPServer" the S follows P and
            // precedes e, giving "HTTP Server". The bound on i keeps text[i + 1] in range, so a
            // closing "HTTP" stays whole.
            const bool endsAcronym =
                preserveAcronyms && IsUpper(text[i - 1]) && i < text.size() - 1 && !IsUpper(text[i + 1]);
            if (afterLower || endsAcronym) out += ' ';
        }
        out += text[i];
    }
    return out;
}

std::string UpToFirstChartLetter(std::string_view text) {
    if (text.empty()) throw engine::ArgumentError("UpToFirstChartLetter: the text is empty");
    std::string out(text);
    if (out[0] >= 'a' && out[0] <= 'z') out[0] = char(out[0] - 'a' + 'A');
    return out;
}

std::vector<std::string> SplitOnDigitOrLetter(std::string_view inputString) {
    std::vector<std::string> pieces;
    if (inputString.empty()) return pieces;
    // One piece is open from the start, so back() is valid for the first character.
    pieces.emplace_back();
    for (std::size_t i = 0; i < inputString.size(); ++i) {
        const char c = inputString[i];
        if (c == ' ')
            pieces.emplace_back();
        else
            pieces.back() += c;
        if (i + 1 < inputString.size()) {
            const char next = inputString[i + 1];
            // A space counts as a non-digit, so in "a 1" the space opens one piece and the 1 after
            // it another, leaving an empty one between. A digit followed by punctuation does not
            // split: "1-a" stays whole.
            if ((IsDigit(c) && IsLetter(next)) || (!IsDigit(c) && IsDigit(next))) pieces.emplace_back();
        }
    }
    return pieces;
}

std::string CalculateSha256(std::string_view input) {
    std::string out;
    out.reserve(64);
    // The width of two keeps leading zeros, so byte 10 becomes "0a" and 32 bytes always fill 64
    // digits.
    for (const std::uint8_t byte : engine::Sha256(input)) out += fmt::format("{:02x}", byte);
    return out;
}

std::string GenerateRandomString(int length) {
    static constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    if (length <= 0) return {};
    std::mt19937 generator(std::uint32_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    // Both bounds are inclusive, hence the minus one: 62 characters give indexes 0 to 61.
    std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
    std::string out(std::size_t(length), ' ');
    for (char& c : out) c = kAlphabet[pick(generator)];
    return out;
}

}  // namespace GameEngine::Core::Extension::StringExtension
