/*
 * Finds the game's content and code through paths fixed at build time, and reads each book from
 * the folder that holds its "book.json".
 */
#include "support/ShippedBooks.h"

#include "bake/Files.h"

namespace Tandrel {

std::filesystem::path ContentFolder() {
    return VELVETINE_CONTENT;
}

std::filesystem::path CodeFolder() {
    return VELVETINE_SOURCE;
}

std::vector<Bake::BookSource> ShippedBooks() {
    const std::filesystem::path folder = ContentFolder() / "books";
    std::vector<Bake::BookSource> books;
    for (const std::filesystem::path& file : Bake::ListFiles(folder, ".json")) {
        // The listed paths are joined to the folder again: "tale/book.json" is read from
        // "books/tale".
        if (file.filename() == "book.json") books.push_back(Bake::BookSource::Read(folder / file.parent_path()));
    }
    return books;
}

}  // namespace Tandrel
