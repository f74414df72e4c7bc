/*
 * Builds a built-in book from the JSON and the pictures in its own folder.
 */
#include "core/content/OfflineBook.h"

#include "engine/graphics/Sprite.h"
#include "engine/io/JsonAsset.h"

namespace Tandrel::Content {

std::shared_ptr<const OfflineBook> OfflineBook::Load(const AssetSourcePtr& source, std::string_view path) {
    const std::string folder = std::string(path) + "/";
    const auto book = ReadJsonAsset<OfflineBook>(*source, folder + "book");
    if (!book) return nullptr;
    // The library form has no picture of its own and shares the cover's. All four are set before
    // the book goes out as const, after which its holders can't change it.
    book->cover = book->lcover = Sprite::Load(source, folder + "cover");
    book->scover = Sprite::Load(source, folder + "scover");
    book->bcover = Sprite::Load(source, folder + "bcover");
    return book;
}

}  // namespace Tandrel::Content
