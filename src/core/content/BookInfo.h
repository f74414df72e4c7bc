#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/content/Records.h"

namespace Tandrel {
class Sprite;
}

namespace Tandrel::Content {

/// What a server's book and a built-in book have in common, so that one card or pop-up can show either.
struct BookInfo : Api::Document {
    void Read(const JsonReader& json);
    void Dispose() override;

    std::string title;
    std::optional<Category> category;
    std::string desc;
    std::vector<Author> authors;
    /// Ids, for `HashTagManager`.
    std::vector<std::string> hashtags;
    /// One for each chapter: its id in a server's book, its description in a built-in one.
    std::vector<std::string> chapters;
    std::optional<Status> status;

    /// The cover, and its small, banner and library forms.
    std::shared_ptr<const Sprite> cover;
    std::shared_ptr<const Sprite> scover;
    std::shared_ptr<const Sprite> bcover;
    std::shared_ptr<const Sprite> lcover;
};

}  // namespace Tandrel::Content
