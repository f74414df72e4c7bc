#pragma once

#include <memory>
#include <string>

#include "engine/runtime/Task.h"

namespace Tandrel::Content {
class Story;
}

namespace Tandrel::Story {

/// Loads the chapter screen behind the loading screen, and starts the reading context's chapter on it. A built-in book
/// needs no story record.
Fire OpenChapterScreen(std::string bookId, std::shared_ptr<Content::Story> story);

}  // namespace Tandrel::Story
