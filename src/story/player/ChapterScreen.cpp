/*
 * Opens the chapter screen and starts the story on it once it is active. Built-in books load the
 * screen here under a LoadingJob and get an empty story record, while other books go through
 * SceneController with the record they were given.
 */
#include "story/player/ChapterScreen.h"

#include "core/app/LoadingJob.h"
#include "core/app/ScreenIndex.h"
#include "core/content/BookId.h"
#include "core/content/Story.h"
#include "engine/runtime/Screens.h"
#include "story/player/StoryHandler.h"

namespace Tandrel::Story {
namespace {

Task<> StartOnArrival(std::string bookId, std::shared_ptr<Content::Story> story) {
    // The StoryHandler instance is asked for after this wait, when the chapter screen has become
    // the active one.
    co_await Until([] { return Screens::ActiveIndex() == App::kChapterScreen; });
    StoryHandler::Instance()->StartStory(bookId, story);
}

}  // namespace

Fire OpenChapterScreen(std::string bookId, std::shared_ptr<Content::Story> story) {
    if (!Content::IsBuiltInBook(bookId)) {
        App::SceneController::instance->LoadScene(App::kChapterScreen);
        co_return co_await StartOnArrival(bookId, story);
    }
    // Lives in the coroutine's frame, so it is held until StartStory has returned.
    const App::LoadingJob job;
    Screens::LoadAsync(Screens::NameAt(App::kChapterScreen));
    co_await StartOnArrival(bookId, std::make_shared<Content::Story>());
}

}  // namespace Tandrel::Story
