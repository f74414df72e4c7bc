#pragma once

#include <string_view>

/// The preference keys of the home screen.
namespace Tandrel::Library::Keys {

/// Each is followed by a slot's number, from 1.
inline constexpr std::string_view kFavouriteSlot = "MY_FAVOURITE_READ_";
inline constexpr std::string_view kLastReadingSlot = "LAST_READING_";
inline constexpr std::string_view kNewestReading = "LAST_READING_1";
/// The quick-start card's book id and chapter, joined by "_".
inline constexpr std::string_view kLastReading = "LAST_READING";

}  // namespace Tandrel::Library::Keys
