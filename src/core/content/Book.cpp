/*
 * Reads a book's four cover links on top of the common fields, and loads a picture into the member
 * that the caller picks.
 */
#include "core/content/Book.h"

#include "core/files/FileSystem.h"
#include "engine/io/JsonReader.h"
#include "engine/runtime/Strings.h"

namespace Tandrel::Content {

void Book::Read(const JsonReader& json) {
    BookInfo::Read(json);
    json.Field("coverUrl", coverUrl);
    json.Field("bcoverUrl", bcoverUrl);
    json.Field("lcoverUrl", lcoverUrl);
    json.Field("scoverUrl", scoverUrl);
}

void Book::Dispose() {
    BookInfo::Dispose();
    for (std::string* link : {&coverUrl, &bcoverUrl, &lcoverUrl, &scoverUrl}) link->clear();
}

// The link is taken by value, so the coroutine has its own copy even if Dispose clears the member
// while the picture loads.
Task<> Book::GetCover(std::string link, const char* file, const char* kind,
                      std::shared_ptr<const Sprite> BookInfo::*picture) {
    if (Trim(link).empty()) {
        Log::Error("Book \"{}\" has no {} url.", title, kind);
        co_return;
    }
    this->*picture = co_await Files::FileSystem::Instance()->LoadSprite(link, fmt::format("books/{}/{}", _id, file));
}

}  // namespace Tandrel::Content
