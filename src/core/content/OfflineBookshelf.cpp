/*
 * Reads the shelf's own fields, then loads every book that it lists by id, in the listed order.
 */
#include "core/content/OfflineBookshelf.h"

#include "engine/io/JsonAsset.h"
#include "engine/io/Resources.h"

namespace Tandrel::Content {

std::shared_ptr<const OfflineBookshelf> OfflineBookshelf::Load(const AssetSourcePtr& source, std::string_view path) {
    return ReadJsonAsset<OfflineBookshelf>(*source, path);
}

void OfflineBookshelf::Read(const JsonReader& json) {
    json.Field("m_name", m_name);
    json.Field("index", index);
    json.Field("category", category);
    json.Field("isShowing", isShowing);

    std::vector<std::string> ids;
    json.Field("books", ids);
    for (const std::string& id : ids) {
        books.push_back(Resources::Load<OfflineBook>(id));
        // One missing book fails the whole shelf, and the error names the id, so code that gets a
        // shelf can use its books without a null check.
        if (!books.back()) throw JsonError("There is no built-in book " + id);
    }
}

}  // namespace Tandrel::Content
