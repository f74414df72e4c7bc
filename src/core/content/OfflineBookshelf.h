#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/OfflineBook.h"

namespace Tandrel::Content {

/// The shelf of the built-in books: the packaged asset "settings/OfflineBookshelf".
struct OfflineBookshelf {
    static std::shared_ptr<const OfflineBookshelf> Load(const AssetSourcePtr& source, std::string_view path);

    void Read(const JsonReader& json);

    std::string m_name;
    int index = 0;
    std::vector<std::shared_ptr<const OfflineBook>> books;
    std::optional<Category> category;
    bool isShowing = false;
};

}  // namespace Tandrel::Content
