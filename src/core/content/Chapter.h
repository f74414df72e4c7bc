/*
 * Declares the record of a chapter, which holds its stories by shared pointer.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/content/Records.h"

namespace Tandrel::Content {

// The declaration is enough for a vector of shared pointers; code that reaches into a story must
// include Story.h.
class Story;

/// One chapter of a server's book.
struct Chapter : Api::Document {
    void Read(const JsonReader& json);
    void Dispose() override;

    /// Counted from 1.
    int index = 0;
    std::string bookId;
    std::string title;
    std::string desc;
    std::string coverUrl;
    std::optional<CostType> costType;
    int cost = 0;
    std::vector<std::shared_ptr<Story>> story;
};

}  // namespace Tandrel::Content
