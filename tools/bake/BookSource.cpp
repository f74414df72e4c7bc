/*
 * Reads a book's folder into a BookSource: book.json for the details, and a numbered script for
 * each chapter listed there. Fields read with at must be present, while status and original fall
 * back to empty text.
 */
#include "bake/BookSource.h"

#include <fmt/core.h>

#include "bake/Json.h"

namespace Tandrel::Bake {

namespace {

constexpr std::size_t kIdLength = 24;

bool IsObjectId(const std::string& id) {
    // Capital letters do not pass as digits here.
    return id.size() == kIdLength && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace

BookSource BookSource::Read(const std::filesystem::path& folder) {
    const auto file = folder / "book.json";
    return ReadJsonFile(file, [&](const nlohmann::json& json) {
        BookSource book{.folder = folder,
                        .id = json.at("id"),
                        .title = json.at("title"),
                        .desc = json.at("desc"),
                        .author = json.at("author"),
                        .category = json.at("category"),
                        .status = json.value("status", ""),
                        .hashtags = json.at("hashtags"),
                        .cast = json.at("cast"),
                        .original = json.value("original", "")};
        // A built-in id such as Offline1 is exempt.
        if (!book.IsBuiltIn() && !IsObjectId(book.id)) throw BakeError(file, "the id is not 24 hexadecimal digits");

        for (const auto& chapter : json.at("chapters")) {
            // The number comes from the chapters read so far, so the first takes 1.json. The list
            // in book.json, not the files in the folder, decides how many are read.
            const auto script = folder / fmt::format("{}.json", book.chapters.size() + 1);
            book.chapters.push_back({chapter.at("title"), chapter.at("desc"), ReadFile(script)});
        }
        return book;
    });
}

}  // namespace Tandrel::Bake
