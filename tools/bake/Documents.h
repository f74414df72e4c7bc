#pragma once

#include <cstddef>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Tandrel::Bake {

struct BookSource;

/// Where a book's files lie in the served folder. Chapters count from 1.
std::string ScriptPath(const BookSource& book, std::size_t chapter);
std::string CoverFolder(const BookSource& book);

/// An id in the server's form that is the same for the same text in every bake.
std::string ObjectId(const std::string& seed);

/// Enters a book with its chapters, category and status into the server's documents, a list for each collection.
void AddBookDocuments(const BookSource& book, nlohmann::json& documents);
/// The record of a built-in book, which holds what a served book only refers to.
nlohmann::json BuiltInBookDocument(const BookSource& book);

}  // namespace Tandrel::Bake
