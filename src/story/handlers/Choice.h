#pragma once

#include <string>

namespace Tandrel::Story {

/// One option of an offer.
struct Choice {
    /// The text of its marker line, and the end of the key that remembers it.
    std::string name;
    /// In gems; 0 or less is free.
    int cost = 0;
    std::string label;
};

}  // namespace Tandrel::Story
