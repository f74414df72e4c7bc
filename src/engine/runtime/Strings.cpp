/*
 * Works on UTF-8 text byte by byte: case folding, trimming, cutting and joining, number parsing,
 * and splitting into characters. Functions that return a `std::string_view` point into the
 * caller's text, while the others return copies. The character functions run `ValidUtf8` first and
 * rely on its result being well formed.
 */
#include "engine/runtime/Strings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include <fmt/core.h>
#include <utf8cpp/utf8.h>

namespace Tandrel {
namespace {

constexpr std::string_view kWhiteSpace = " \t\r\n";

/// The byte at `index` of the lower-cased text. Latin-1 capitals are C3 80 to C3 9E, but for the multiplication sign.
char LowerAt(std::string_view text, std::size_t index) {
    const auto byte = static_cast<unsigned char>(text[index]);
    const bool isAsciiCapital = byte >= 'A' && byte <= 'Z';
    // É is C3 89, and 89 + 20 gives A9, the second byte of é. The check for C3 keeps the same byte
    // in other characters unchanged.
    const bool isLatinCapital = byte >= 0x80 && byte <= 0x9E && byte != 0x97 && index > 0 && text[index - 1] == '\xC3';
    return static_cast<char>(isAsciiCapital || isLatinCapital ? byte + 0x20 : byte);
}

// Continuation bytes have the form 10xxxxxx; every other byte begins a character.
bool StartsCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

template <class Number>
Number ParseNumber(std::string_view text, std::string_view kind) {
    std::string_view digits = Trim(text);
    // `std::from_chars` takes no plus sign, so it is removed here. "+-5" keeps its plus and fails,
    // as it would otherwise pass as -5.
    if (digits.starts_with('+') && !digits.starts_with("+-")) digits.remove_prefix(1);
    Number value{};
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    // `stop != end` rejects trailing text such as the "px" of "12px", and `std::isfinite` rejects
    // "inf" and "nan", which `std::from_chars` reads as floats.
    if (error != std::errc() || stop != end || !std::isfinite(value)) {
        throw std::invalid_argument(fmt::format("\"{}\" is not {}", text, kind));
    }
    return value;
}

}  // namespace

std::string ToLower(std::string_view text) {
    std::string lower(text);
    for (std::size_t i = 0; i < text.size(); ++i) lower[i] = LowerAt(text, i);
    return lower;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Lower-casing never changes the number of bytes, so texts of different length cannot match.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAt(a, i) != LowerAt(b, i)) return false;
    }
    return true;
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would be found at position 0 forever, so the text is then returned
    // unchanged. Inserted text is not searched again, which lets `to` contain `from`.
    for (std::size_t at; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (std::size_t at; (at = text.find(separator)) != std::string_view::npos; text.remove_prefix(at + 1)) {
        pieces.emplace_back(text.substr(0, at));
    }
    pieces.emplace_back(text);
    return pieces;
}

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    while (!(text = Trim(text)).empty()) {
        // The trimmed text starts with a word, so each piece has at least one byte and the loop
        // moves on.
        words.emplace_back(text.substr(0, text.find_first_of(kWhiteSpace)));
        text.remove_prefix(words.back().size());
    }
    return words;
}

std::string Join(std::span<const std::string> pieces, std::string_view separator) {
    std::string text;
    for (const std::string& piece : pieces) {
        // Compares addresses, not contents, so a later piece equal to the first still gets its
        // separator.
        if (&piece != pieces.data()) text += separator;
        text += piece;
    }
    return text;
}

int ParseInt(std::string_view text) {
    return ParseNumber<int>(text, "a whole number");
}

float ParseFloat(std::string_view text) {
    return ParseNumber<float>(text, "a number");
}

std::string ValidUtf8(std::string_view text) {
    std::string valid;
    valid.reserve(text.size());
    while (true) {
        const auto invalid = utf8::find_invalid(text.begin(), text.end());
        valid.append(text.begin(), invalid);
        if (invalid == text.end()) return valid;
        valid += "\uFFFD";
        // Skips the bad byte and the continuation bytes after it, so a broken sequence gives one
        // U+FFFD, not one per byte.
        text = {std::find_if(invalid + 1, text.end(), StartsCharacter), text.end()};
    }
}

std::vector<std::string> Characters(std::string_view text) {
    std::vector<std::string> characters;
    for (const char byte : ValidUtf8(text)) {
        if (StartsCharacter(byte)) characters.emplace_back();
        // Valid text never begins with a continuation byte, so there is a character to add to.
        characters.back() += byte;
    }
    return characters;
}

std::size_t CharacterCount(std::string_view text) {
    return std::ranges::count_if(ValidUtf8(text), StartsCharacter);
}

}  // namespace Tandrel
