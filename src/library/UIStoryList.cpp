/*
 * Fetches a chapter's stories, offers the last of them under a date label, and opens the chapter
 * screen with the chosen row. Init leaves the started fetch in m_fetch, where HasStory waits for
 * it and decides whether to try again. Built-in books skip the fetching, and open with no story
 * document.
 */
#include "library/UIStoryList.h"

#include <ctime>

#include <fmt/chrono.h>

#include "core/api/MongoUtil.h"
#include "core/app/Config.h"
#include "core/app/MultiLanguageManager.h"
#include "core/app/SystemController.h"
#include "core/content/BookId.h"
#include "core/files/AddressDeleteManager.h"
#include "engine/runtime/Clock.h"
#include "engine/ui/Popup.h"
#include "engine/ui/Text.h"
#include "library/PlayerPrefsRecord.h"
#include "story/player/ChapterScreen.h"

namespace Tandrel::Library {
namespace {

/// As in "5 Mar 2024 Tuesday".
std::string DayOf(const std::tm& time) {
    return fmt::format("{} {:%b %Y %A}", time.tm_mday, time);
}

}  // namespace

Ref<UIStoryList> UIStoryList::Create(const std::string& bookId, int chapter) {
    const Ref<UIStoryList> selector = Popup::Get("UIPopupSelectStory")->GetComponent<UIStoryList>();
    selector->Init({bookId, chapter});
    return selector;
}

void UIStoryList::MakeCurrent(const std::string& bookId, int chapter, int chapterCount) {
    App::SystemController& context = *App::SystemController::instance;
    context.AssignBookID(bookId);
    context.AssignChapterID(chapter);
    context.AssignMaxChapterID(chapterCount);
    Files::AddressDeleteManager::instance->InitNowAddressRecordData(bookId, chapter);
}

void UIStoryList::BindFields(Binder& binder) {
    UICollection::BindFields(binder);
    binder.Field("m_datePrefab", m_datePrefab);
}

void UIStoryList::Init(const Options& param) {
    UICollection::Init(param);
    // any_cast needs the exact type: a string literal given as the book's id would throw
    // std::bad_any_cast.
    m_bookId = std::any_cast<std::string>(param.at(0));
    m_chapterIndex = std::any_cast<int>(param.at(1));
    if (Content::IsBuiltInBook(m_bookId)) return;
    m_collection = std::make_shared<Content::StoryList>(m_bookId, m_chapterIndex, App::Config::ServerUrl());
    if (m_fetchOnAwake) m_fetch = Fetch({});
}

Task<> UIStoryList::Fetch(Populates) {
    const Documents stories = co_await Refetch({});
    if (stories.empty()) co_return;
    CreateDateLabel(*stories.back());
    CreateUIObject(stories.back());
}

void UIStoryList::CreateDateLabel(const Content::Story& story) {
    const std::string day = DayOf(Api::MongoUtil::GetDateTimeFromObjectId(story._id));
    // The exchange stores the new day and returns the old one, so a second story of the same day,
    // as after a repeated fetch, adds no second label.
    if (std::exchange(m_newDate, day) == day) return;
    const bool isToday = day == DayOf(fmt::localtime(std::chrono::system_clock::to_time_t(Clock::Now())));
    const std::string text = isToday ? App::MultiLanguageManager::Translate("BK_SelectStory_Today", "Today") : day;
    m_datePrefab.Instantiate<Text>(m_list.Get())->SetText("\n" + text);
}

Task<bool> UIStoryList::HasStory() {
    if (Content::IsBuiltInBook(m_bookId)) co_return true;
    co_await AwaitFetch();
    // A fetch that failed and one that found nothing look alike here, since AwaitFetch logs the
    // exception and returns; both get one more try.
    if (m_uiDocuments.empty()) {
        m_fetch = Fetch({});
        co_await AwaitFetch();
    }
    co_return !m_uiDocuments.empty();
}

Task<> UIStoryList::AwaitFetch() {
    try {
        // m_fetch is emptied before the wait, so a task is awaited just once. A second caller
        // meanwhile finds nothing to wait for and returns at once.
        if (const auto fetch = std::exchange(m_fetch, std::nullopt)) co_await *fetch;
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
}

void UIStoryList::OnClick(Ref<Row> target) {
    // With no row given, at(0) throws std::out_of_range unless a story has arrived, so HasStory
    // should have answered true beforehand.
    if (!target && !Content::IsBuiltInBook(m_bookId)) target = m_uiDocuments.at(0);
    PlayerPrefsRecord::instance->SetNewPlayerRecord(m_bookId);
    Story::OpenChapterScreen(m_bookId, target ? target->document() : nullptr);
}

}  // namespace Tandrel::Library
