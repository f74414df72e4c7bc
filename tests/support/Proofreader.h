#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Tandrel {

namespace Bake {
struct BookSource;
}
namespace App {
class TranslationTable;
}

/// What is wrong with a book's scripts, each fault as "book, chapter N, line N: what". Needs the game's resources.
std::vector<std::string> Proofread(const Bake::BookSource& book);
/// Where a translation among `books` does not run the commands of the book that it names as its original, in the same
/// order: each command that it lacks or adds, as "book, chapter N, line N: what".
std::vector<std::string> ProofreadTranslatedBooks(const std::vector<Bake::BookSource>& books);
/// The keys of a translation file that a language lacks.
std::vector<std::string> ProofreadTranslations(std::string_view csv);
/// The keys that one C++ source asks the translation table for by name and that a language of `table` lacks, each as
/// "file:line: what"; also every call whose key cannot be read from the source.
std::vector<std::string> ProofreadKeysInCode(std::string_view file, std::string_view code,
                                             const App::TranslationTable& table);

}  // namespace Tandrel
