/*
 * Reads the list of covers from the bundle's JSON and attaches a picture to each entry.
 */
#include "core/files/BookCoverData.h"

#include <map>

#include "engine/graphics/Sprite.h"
#include "engine/io/JsonAsset.h"

namespace Tandrel::Files {

void BookCoverData::BookCover::Read(const JsonReader& json) {
    json.Field("imageUrl", imageUrl);
    // The JSON field named imageSprite holds a path; the member of that name is filled later, by
    // Load.
    json.Field("imageSprite", pathInBundle);
}

std::shared_ptr<const BookCoverData> BookCoverData::Load(const AssetSourcePtr& source, std::string_view path) {
    const auto data = ReadJsonAsset<BookCoverData>(*source, path);
    if (!data) return nullptr;

    // A book's cover and its library cover are one picture.
    std::map<std::string, std::shared_ptr<const Sprite>> pictures;
    for (auto* covers : {&data->bookBannerCovers, &data->bookCovers, &data->bookSmallCovers}) {
        for (BookCover& cover : *covers) {
            // A path seen for the first time gets a null entry here, which the next line fills. A
            // second cover with the same path finds the picture there, so the two share one object
            // and the bundle is read once for both.
            auto& picture = pictures[cover.pathInBundle];
            if (!picture) picture = Sprite::Load(source, cover.pathInBundle);
            cover.imageSprite = picture;
        }
    }
    return data;
}

void BookCoverData::Read(const JsonReader& json) {
    json.Field("bookBannerCovers", bookBannerCovers);
    json.Field("bookCovers", bookCovers);
    json.Field("bookSmallCovers", bookSmallCovers);
}

}  // namespace Tandrel::Files
