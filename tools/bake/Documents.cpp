/*
 * Turns a book into JSON records of two shapes. For the server, what books share is entered once
 * in its collection and the book keeps only the id; for a built-in book, the same kind of record
 * is written out inside it. The ids are hashes of text, so a reference and the record it points to
 * agree without a lookup table, within one bake and between bakes.
 */
#include "bake/Documents.h"

#include <algorithm>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "bake/BookSource.h"
#include "bake/Files.h"

namespace Tandrel::Bake {

using nlohmann::json;

namespace {

// An id begins with its creation time, which for everything baked is the day the catalogue opened.
constexpr std::string_view kCreationTime = "6761a000";
constexpr std::size_t kSeedDigits = 16;

// The kind is part of the hashed text, so a category and a status that share a name still get
// different ids.
json Named(std::string_view kind, const std::string& name) {
    return {{"_id", ObjectId(fmt::format("{}/{}", kind, name))}, {"name", name}};
}

json Status(const BookSource& book) {
    json status = Named("status", book.status);
    status["published"] = book.status != "Draft";
    return status;
}

/// Enters a document that several books share, and gives its id.
json Share(json& collection, const json& document) {
    // Whole documents are compared, so equal ones are entered once. A collection that does not
    // exist yet is null, which counts as empty here and becomes a list at the first push_back.
    if (std::find(collection.begin(), collection.end(), document) == collection.end()) collection.push_back(document);
    return document.at("_id");
}

json Chapter(const BookSource& book, std::size_t index) {
    const BookSource::Chapter& chapter = book.chapters[index - 1];
    const std::string script = ScriptPath(book, index);
    // A phone keeps a script under its story's id, so a changed script needs a new one.
    const json story = {
        {"_id", ObjectId(script + chapter.script)}, {"name", chapter.title}, {"status", "published"}, {"url", script}};
    // This id hashes the path alone, so a chapter keeps it when its text changes, while the id of
    // its story does not stay.
    return {{"_id", ObjectId(script)},
            {"index", index},
            {"bookId", book.id},
            {"title", chapter.title},
            {"desc", chapter.desc},
            {"coverUrl", CoverFolder(book) + "/cover.jpg"},
            {"costType", {{"index", 0}}},
            {"cost", 1},
            {"story", json::array({story})}};
}

json BookBasics(const BookSource& book) {
    return {{"_id", book.id},
            {"title", book.title},
            {"desc", book.desc},
            {"authors", json::array({Named("author", book.author)})},
            {"hashtags", book.hashtags},
            {"chapters", json::array()}};
}

}  // namespace

std::string ScriptPath(const BookSource& book, std::size_t chapter) {
    return fmt::format("scripts/{}/{}.json", book.id, chapter);
}

std::string CoverFolder(const BookSource& book) {
    return "covers/" + book.id;
}

std::string ObjectId(const std::string& seed) {
    // The 8 digits of the time and the first 16 of the hash's 64 make an id of 24 digits.
    return fmt::format("{}{}", kCreationTime, ContentHash(seed).substr(0, kSeedDigits));
}

void AddBookDocuments(const BookSource& book, json& documents) {
    json document = BookBasics(book);
    document["category"] = Share(documents["categories"], Named("category", book.category));
    document["status"] = Share(documents["statuses"], Status(book));
    document["coverUrl"] = document["lcoverUrl"] = CoverFolder(book) + "/cover.jpg";
    document["scoverUrl"] = CoverFolder(book) + "/scover.jpg";
    document["bcoverUrl"] = CoverFolder(book) + "/bcover.jpg";
    for (std::size_t index = 1; index <= book.chapters.size(); ++index) {
        document["chapters"].push_back(Share(documents["chapters"], Chapter(book, index)));
    }
    documents["books"].push_back(std::move(document));
}

json BuiltInBookDocument(const BookSource& book) {
    json document = BookBasics(book);
    document["category"] = Named("category", book.category);
    document["status"] = Status(book);
    // The list that holds ids in a served book holds the descriptions themselves here.
    for (const auto& chapter : book.chapters) document["chapters"].push_back(chapter.desc);
    return document;
}

}  // namespace Tandrel::Bake
