#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Tandrel {

namespace Bake {
struct BookSource;
}

/// What is wrong with a book's scripts, each fault as "book, chapter N, line N: what". Needs the game's resources.
std::vector<std::string> Proofread(const Bake::BookSource& book);
/// The keys of a translation file that a language lacks.
std::vector<std::string> ProofreadTranslations(std::string_view csv);

}  // namespace Tandrel
