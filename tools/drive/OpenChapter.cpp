/*
 * Opens a chapter from the home screen by calling the library's own steps directly. `OpenChapter`
 * first finds the book and checks the chapter, running frames while tasks are pending, and only
 * then sets the reading context and clicks.
 */
#include "drive/OpenChapter.h"

#include <stdexcept>

#include "core/app/FirstPlayManager.h"
#include "core/app/ScreenIndex.h"
#include "core/content/Book.h"
#include "core/content/BookId.h"
#include "core/content/OfflineBook.h"
#include "engine/io/Resources.h"
#include "engine/runtime/Screens.h"
#include "library/BookOpener.h"
#include "library/UIStoryList.h"
#include "shop/ads/AdMobManager.h"

namespace Tandrel::Drive {
namespace {

using Library::BookOpener;
using Library::UIStoryList;

template <class T>
T Await(Driver& driver, const Task<T>& task) {
    while (!task.IsDone()) driver.Step();
    return task.Result();
}

std::shared_ptr<const Content::BookInfo> FindBook(Driver& driver, const std::string& bookId) {
    if (Content::IsBuiltInBook(bookId)) return Resources::Load<Content::OfflineBook>(bookId);
    return Await(driver, BookOpener::FetchBook(bookId));
}

}  // namespace

void OpenChapter(Driver& driver, const std::string& bookId, int chapter) {
    if (Screens::ActiveIndex() != App::kHomeScreen) throw std::runtime_error("The home screen is not showing");
    const auto book = FindBook(driver, bookId);
    // A missing book is ruled out before its chapters are counted. Chapters count from 1, so a
    // book of 12 takes 1 to 12.
    if (!book || chapter < 1 || chapter > std::ssize(book->chapters)) {
        throw std::runtime_error(fmt::format("There is no chapter {} of a book {}", chapter, bookId));
    }
    const Ref<UIStoryList> selector = UIStoryList::Create(bookId, chapter);
    // Asked before the reading context is assigned, so a chapter without a story leaves that
    // context as it was.
    if (!Await(driver, selector->HasStory())) throw std::runtime_error("The chapter has no story");

    BookOpener::AssignReadingContext(*book);
    UIStoryList::MakeCurrent(bookId, chapter, static_cast<int>(book->chapters.size()));
    App::FirstPlayManager::SetNotFirstPlay();
    Ads::AdMobManager::instance->PreloadInterstitialAds();
    // Comes last, after the context and the current chapter are set.
    selector->OnClick(nullptr);
}

}  // namespace Tandrel::Drive
