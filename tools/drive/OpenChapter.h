#pragma once

#include <string>

#include "drive/Driver.h"

namespace Tandrel::Drive {

/// From the home screen, does what a book's details and their Play button do, without spending a ticket. It returns
/// with the chapter screen on its way, and throws when the book has no such chapter.
void OpenChapter(Driver& driver, const std::string& bookId, int chapter);

}  // namespace Tandrel::Drive
