#pragma once

#include <memory>
#include <string_view>

#include "core/content/BookInfo.h"
#include "engine/io/AssetSource.h"

namespace Tandrel::Content {

/// A built-in book with its pictures: the packaged asset whose path is the book's id.
struct OfflineBook : BookInfo {
    static std::shared_ptr<const OfflineBook> Load(const AssetSourcePtr& source, std::string_view path);
};

}  // namespace Tandrel::Content
