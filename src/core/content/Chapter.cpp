/*
 * Reads a chapter with its stories, and empties both together.
 */
#include "core/content/Chapter.h"

#include "core/content/Story.h"
#include "engine/io/JsonReader.h"

namespace Tandrel::Content {

void Chapter::Read(const JsonReader& json) {
    Document::Read(json);
    json.Field("index", index);
    json.Field("bookId", bookId);
    json.Field("title", title);
    json.Field("desc", desc);
    json.Field("coverUrl", coverUrl);
    json.Field("costType", costType);
    json.Field("cost", cost);
    json.Field("story", story);
}

void Chapter::Dispose() {
    for (std::string* text : {&bookId, &title, &desc, &coverUrl}) text->clear();
    // The stories are shared, so each is emptied before the list lets go of it: another holder
    // then sees an empty story. No entry may be null here.
    for (const auto& each : story) each->Dispose();
    story.clear();
}

}  // namespace Tandrel::Content
