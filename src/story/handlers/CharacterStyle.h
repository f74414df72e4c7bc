#pragma once

#include <string>

namespace Tandrel::Story {

/// One hair style, outfit or skin colour of an offer.
struct CharacterStyle {
    /// The text of the marker after which the story goes on.
    std::string name;
    /// What follows the book's id in the key under which a pick stores its number.
    std::string skinTag;
    int styleNum = 0;
    /// In gems; 0 or less is free.
    int cost = 0;
    std::string label;
    /// The heroine's own remark.
    std::string discuss;
};

}  // namespace Tandrel::Story
