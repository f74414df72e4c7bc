#pragma once

#include <memory>
#include <string>

#include "core/content/BookInfo.h"
#include "engine/runtime/Task.h"

namespace Tandrel::Content {

/// A book of the server's catalogue. It has no pictures until their getters have run.
class Book : public BookInfo, public std::enable_shared_from_this<Book> {
public:
    void Read(const JsonReader& json);
    void Dispose() override;

    /// Each takes its picture from the cover bundle. The link only says whether the book has that cover.
    Task<> GetBookCover() { return GetCover(coverUrl, "bookcover.png", "cover", &Book::cover); }
    Task<> GetBookSmallCover() { return GetCover(scoverUrl, "smallcover.png", "small cover", &Book::scover); }
    Task<> GetBannerCover() { return GetCover(bcoverUrl, "bannercover.png", "banner cover", &Book::bcover); }
    Task<> GetLibraryCover() { return GetCover(lcoverUrl, "librarycover.png", "library cover", &Book::lcover); }

    void AssignCover(std::shared_ptr<const Sprite> picture) { cover = std::move(picture); }
    void AssignScover(std::shared_ptr<const Sprite> picture) { scover = std::move(picture); }

    std::string coverUrl;
    std::string bcoverUrl;
    std::string lcoverUrl;
    std::string scoverUrl;

private:
    Task<> GetCover(std::string link, const char* file, const char* kind,
                    std::shared_ptr<const Sprite> BookInfo::*picture);
};

}  // namespace Tandrel::Content
