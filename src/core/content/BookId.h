#pragma once

#include <string_view>

namespace Tandrel::Content {

/// A built-in book ships inside the game: it has packaged scripts and media, and needs no server.
inline bool IsBuiltInBook(std::string_view bookId) {
    return bookId.find("Offline") != std::string_view::npos;
}

}  // namespace Tandrel::Content
