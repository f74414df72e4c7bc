/*
 * Reads and clears the fields that both kinds of book share.
 */
#include "core/content/BookInfo.h"

#include "engine/io/JsonReader.h"

namespace Tandrel::Content {

void BookInfo::Read(const JsonReader& json) {
    Document::Read(json);
    json.Field("title", title);
    json.Field("category", category);
    json.Field("desc", desc);
    json.Field("authors", authors);
    json.Field("hashtags", hashtags);
    json.Field("chapters", chapters);
    json.Field("status", status);
}

void BookInfo::Dispose() {
    title.clear();
    desc.clear();
    // The optionals stay engaged, so a disposed book has a category with an empty name, not a
    // missing one. The pictures are shared, and another holder keeps them alive.
    if (category) category->Dispose();
    if (status) status->Dispose();
    authors.clear();
    hashtags.clear();
    chapters.clear();
    cover = scover = bcover = lcover = nullptr;
}

}  // namespace Tandrel::Content
