#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tandrel {

/// Lower-cases ASCII and the accented letters of Latin-1, which covers the game's three languages.
std::string ToLower(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool Contains(std::string_view text, std::string_view part);
std::string_view Trim(std::string_view text);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

/// Cuts at every separator. Empty pieces stay, so the result always has at least one.
std::vector<std::string> Split(std::string_view text, char separator);
/// The non-empty pieces between white space.
std::vector<std::string> Words(std::string_view text);
std::string Join(std::span<const std::string> pieces, std::string_view separator);

/// These accept white space around the number and a sign, and throw std::invalid_argument for anything else.
int ParseInt(std::string_view text);
float ParseFloat(std::string_view text);

/// The text with every invalid UTF-8 sequence replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);
/// The whole Unicode characters of a text, each as its UTF-8 bytes.
std::vector<std::string> Characters(std::string_view text);
std::size_t CharacterCount(std::string_view text);

}  // namespace Tandrel
