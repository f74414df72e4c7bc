/*
 * Reads and empties the small records, where each type handles its base's fields first and then
 * its own.
 */
#include "core/content/Records.h"

#include "engine/io/JsonReader.h"

namespace Tandrel::Content {

void NamedDocument::Read(const JsonReader& json) {
    Document::Read(json);
    json.Field("name", name);
}

void Status::Read(const JsonReader& json) {
    NamedDocument::Read(json);
    json.Field("published", published);
}

void CostType::Read(const JsonReader& json) {
    Document::Read(json);
    json.Field("index", index);
}

void BookRow::Read(const JsonReader& json) {
    Document::Read(json);
    json.Field("name", name);
    json.Field("index", index);
    json.Field("books", books);
    json.Field("isShowing", isShowing);
}

// The name is reset, not cleared, because a row without a name differs from one whose name is
// empty. The index and isShowing keep their values.
void BookRow::Dispose() {
    name.reset();
    books.clear();
}

void CategorisedRow::Read(const JsonReader& json) {
    BookRow::Read(json);
    json.Field("category", category);
}

void CategorisedRow::Dispose() {
    BookRow::Dispose();
    category.reset();
}

}  // namespace Tandrel::Content
