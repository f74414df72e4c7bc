#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/AssetSource.h"

namespace Tandrel {
class JsonReader;
class Sprite;
}  // namespace Tandrel

namespace Tandrel::Files {

/// The asset of the cover bundle: the covers of all the server's books.
struct BookCoverData {
    struct BookCover {
        void Read(const JsonReader& json);

        /// The path that the picture is asked for by, such as "books/<id>/bookcover.png".
        std::string imageUrl;
        std::string pathInBundle;
        std::shared_ptr<const Sprite> imageSprite;
    };

    static std::shared_ptr<const BookCoverData> Load(const AssetSourcePtr& source, std::string_view path);

    void Read(const JsonReader& json);

    std::vector<BookCover> bookBannerCovers;
    std::vector<BookCover> bookCovers;
    std::vector<BookCover> bookSmallCovers;
};

}  // namespace Tandrel::Files
