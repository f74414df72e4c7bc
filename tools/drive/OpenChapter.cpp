#include "drive/OpenChapter.h"

#include <stdexcept>

#include "core/app/Config.h"
#include "core/app/FirstPlayManager.h"
#include "core/app/ScreenIndex.h"
#include "core/app/SystemController.h"
#include "core/content/Book.h"
#include "core/content/BookId.h"
#include "core/content/Collections.h"
#include "core/content/OfflineBook.h"
#include "core/files/AddressDeleteManager.h"
#include "engine/io/Resources.h"
#include "engine/runtime/Screens.h"
#include "shop/ads/AdMobManager.h"
#include "story/player/ChapterScreen.h"

namespace Tandrel::Drive {
namespace {

template <class T>
T Await(Driver& driver, const Task<T>& task) {
    while (!task.IsDone()) driver.Step();
    return task.Result();
}

std::shared_ptr<const Content::BookInfo> FindBook(Driver& driver, const std::string& bookId) {
    if (Content::IsBuiltInBook(bookId)) return Resources::Load<Content::OfflineBook>(bookId);
    const Api::Params related{"populates[]=category", "populates[]=authors", "populates[]=status"};
    return Await(driver, Api::ApiHandler::Configured().GetOneById<Content::Book>("books", bookId, related));
}

std::shared_ptr<Content::Story> FindStory(Driver& driver, const std::string& bookId, int chapter) {
    if (Content::IsBuiltInBook(bookId)) return nullptr;
    const auto stories = std::make_shared<Content::StoryList>(bookId, chapter, App::Config::ServerUrl());
    Await(driver, stories->Fetch());
    if (!stories->documents || stories->documents->empty()) throw std::runtime_error("The chapter has no story");
    return stories->documents->back();
}

void FillReadingContext(const std::string& bookId, const Content::BookInfo& book, int chapter) {
    App::SystemController& context = *App::SystemController::instance;
    context.AssignBookID(bookId);
    context.AssignChapterID(chapter);
    context.AssignMaxChapterID(static_cast<int>(book.chapters.size()));
    context.AssignBookName(book.title);
    context.AssignBookInfo(book.desc);
    context.AssignBookAuthor(book.authors.empty() ? "" : book.authors.front().name);
    context.AssignBookHashtags(book.hashtags);
    Files::AddressDeleteManager::instance->InitNowAddressRecordData(bookId, chapter);
}

}  // namespace

void OpenChapter(Driver& driver, const std::string& bookId, int chapter) {
    if (Screens::ActiveIndex() != App::kHomeScreen) throw std::runtime_error("The home screen is not showing");
    const auto book = FindBook(driver, bookId);
    if (!book || chapter < 1 || chapter > std::ssize(book->chapters)) {
        throw std::runtime_error(fmt::format("There is no chapter {} of a book {}", chapter, bookId));
    }
    const auto story = FindStory(driver, bookId, chapter);
    FillReadingContext(bookId, *book, chapter);
    App::FirstPlayManager::SetNotFirstPlay();
    Ads::AdMobManager::instance->PreloadInterstitialAds();
    Story::OpenChapterScreen(bookId, story);
}

}  // namespace Tandrel::Drive
