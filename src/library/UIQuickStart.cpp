/*
 * Restores the last reading position from the preferences, fetches its book and chapter list, and
 * offers that chapter for play. `Fill` does this at creation; `OnPlayButtonClicked` repeats the
 * chapter fetch if it failed. `m_isFetching` keeps the two from running that fetch at once.
 */
#include "library/UIQuickStart.h"

#include <algorithm>

#include "core/api/ApiHandler.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Popup.h"
#include "engine/ui/Text.h"
#include "library/BookOpener.h"
#include "library/Notice.h"
#include "library/PreferenceKeys.h"
#include "library/UIBook.h"
#include "library/UIStoryList.h"

namespace Tandrel::Library {

void UIQuickStart::BindFields(Binder& binder) {
    binder.Field("m_uiBook", m_uiBook);
    binder.Field("m_chapterTitle", m_chapterTitle);
    binder.Field("m_bookDesc", m_bookDesc);
}

void UIQuickStart::ListOperations(Operations& operations) {
    operations.Add("OnPlayButtonClicked", this, &UIQuickStart::OnPlayButtonClicked);
}

void UIQuickStart::OnCreate() {
    const std::string lastReading = Preferences::GetString(Keys::kLastReading);
    if (Trim(lastReading).empty()) return SetActive(false);
    Fill(lastReading);
}

Fire UIQuickStart::Fill(std::string lastReading) {
    // The first two parts are the book id and the chapter number: "abc_3" gives book "abc" and
    // chapter 3.
    const std::vector<std::string> parts = Split(lastReading, '_');
    m_bookId = parts.at(0);
    m_chapterIndex = ParseInt(parts.at(1));

    const auto book = co_await BookOpener::FetchBook(m_bookId);
    // The card may have been destroyed while the book was loading, so this comes before any use of
    // its fields.
    if (!book || IsBeingDestroyed()) co_return;
    m_bookDesc->SetText(book->desc);
    m_uiBook->Init(book);
    m_isFetching = true;
    co_await FetchChapter();
    m_isFetching = false;
}

Task<bool> UIQuickStart::FetchChapter() {
    std::optional<Api::List<Content::Chapter>> chapters;
    try {
        chapters = co_await Api::ApiHandler::Configured().GetList<Content::Chapter>("books/" + m_bookId + "/chapters");
    } catch (const std::exception& error) {
        // A failed request is logged and leaves `chapters` empty, so callers see false rather than
        // an exception.
        Log::Exception(error);
    }
    if (IsBeingDestroyed() || !chapters || chapters->empty()) co_return false;

    // Chapters count from 1. With five chapters, a stored 7 becomes 5 and reads element 4, while a
    // stored 0 becomes 1. The list isn't empty here, so the bounds are in order.
    m_chapterIndex = std::clamp(m_chapterIndex, 1, static_cast<int>(chapters->size()));
    m_chapterTitle->SetText(fmt::format("#{0} {1}", m_chapterIndex, chapters->at(m_chapterIndex - 1)->title));
    m_isChapterKnown = true;
    co_return true;
}

Fire UIQuickStart::OnPlayButtonClicked() {
    const auto book = m_uiBook->document();
    if (!book || m_isFetching) co_return;
    if (!m_isChapterKnown) {
        m_isFetching = true;
        const bool known = co_await FetchChapter();
        m_isFetching = false;
        if (IsBeingDestroyed()) co_return;
        if (!known) co_return ShowNotice("BK_Notice_NoChapters");
    }
    // The reading context and current story are set before the story list is created and shown.
    BookOpener::AssignReadingContext(*book);
    UIStoryList::MakeCurrent(m_bookId, m_chapterIndex, static_cast<int>(book->chapters.size()));
    UIStoryList::Create(m_bookId, m_chapterIndex)->GetComponent<Popup>()->Show();
}

}  // namespace Tandrel::Library
