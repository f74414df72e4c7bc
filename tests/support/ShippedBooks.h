#pragma once

#include <filesystem>
#include <vector>

#include "bake/BookSource.h"

namespace Tandrel {

/// The folder that holds the sources of the game's content.
std::filesystem::path ContentFolder();
/// The folder that holds the game's C++ sources.
std::filesystem::path CodeFolder();
/// Every book in it, drafts too, in the order of their folders.
std::vector<Bake::BookSource> ShippedBooks();

}  // namespace Tandrel
