/*
 * Keeps the opened book and chapter in memory, and their progress in the preferences under keys
 * built from the book id and the chapter number. Both must therefore be assigned before the record
 * methods are called. The current line is saved through the story player, which is looked up only
 * on the chapter screen. Two flags hold `SaveRecord` back: one for a finished chapter, one for an
 * open messenger scene.
 */
#include "core/app/SystemController.h"

#include <algorithm>

#include "core/app/BookDetailsView.h"
#include "core/app/PreferenceKeys.h"
#include "core/app/SceneController.h"
#include "core/app/ScreenIndex.h"
#include "core/app/StoryPlayer.h"
#include "core/content/BookId.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Screens.h"
#include "engine/runtime/Strings.h"

namespace Tandrel::App {

void SystemController::OnCreate() {
    if (ClaimInstance({}, SecondCopy::DestroysComponent))
        Screens::OnLoaded().Add(this, &SystemController::OnScreenLoaded);
}

void SystemController::AssignBookID(std::string id) {
    bookID = std::move(id);
    // Assigning a book, even the same one again, lifts the stop on saving that a finished chapter
    // has set.
    m_doneStory = false;
}

int SystemController::GetChapterID() const {
    Log::Info("GetChapterID : {}", chapterID);
    return chapterID;
}

std::string SystemController::GetReportedBookName() const {
    if (!Content::IsBuiltInBook(bookID)) return book_name;
    return Contains(bookID, "Offline1") ? "Offline1" : "Offline2";
}

int SystemController::GetRecordPlotID(int chapter) const {
    const std::string key = Keys::PlotOfChapter(bookID, chapter);
    const int line = Preferences::GetInt(key);
    Log::Info("GetRecordPlotID : {} Plot ID : {}", key, line);
    return line;
}

void SystemController::ResetRecordPlotID() {
    const std::string key = Keys::PlotOfChapter(bookID, GetChapterID());
    Log::Info("ResetRecordPlotID : {} Plot ID : 0", key);
    Preferences::SetInt(key, 0);
    Preferences::DeleteKey(Keys::PaidChapter(bookID, chapterID));
    RefreshDetails(1);
}

void SystemController::ClearRecordPlotID() {
    // The count is taken before `chapterID` goes back to 1. A restart from chapter 3 clears
    // chapters 1, 2 and 3, and leaves the records of later chapters alone.
    for (int chapter = 1, count = GetChapterID(); chapter <= count; ++chapter) {
        const std::string key = Keys::PlotOfChapter(bookID, chapter);
        Log::Warning("ClearRecordPlotID : {} Plot ID : 0", key);
        Preferences::SetInt(key, 0);
        Preferences::DeleteKey(Keys::PaidChapter(bookID, chapter));
    }
    chapterID = 1;
    Preferences::SetInt(Keys::ChapterIndex(bookID), chapterID);
    RefreshDetails(0);
}

void SystemController::DebugAssignChapterID(int chapter) {
    chapterID = chapter;
    Preferences::SetInt(Keys::ChapterIndex(bookID), chapter);
}

void SystemController::SaveGameRecordAndLoadScene() {
    // Set before the load begins, so that a pause or quit on the way to the home screen does not
    // store a line for the finished chapter.
    m_doneStory = true;
    Preferences::DeleteKey(Keys::PaidChapter(bookID, chapterID));
    // The last chapter repeats: in a book of 10, finishing chapter 10 stores min(11, 10) = 10.
    // Only the preference moves on; `chapterID` keeps its value here.
    const int next = std::min(chapterID + 1, maxhapterID);
    Preferences::SetInt(Keys::ChapterIndex(bookID), next);
    Log::Info(" Save Game Chapter Record : {} : {}", Keys::ChapterIndex(bookID), next);
    SceneController::instance->LoadScene(kHomeScreen);
}

void SystemController::SaveRecord() const {
    if (m_doneStory || m_isMessage) return;
    if (StoryPlayer* player = PlayerInChapter()) player->SaveRecordPlotID(chapterID);
}

void SystemController::ReadyMessageStateAndSaveRecord() {
    SetMessageState(true);
}

void SystemController::ExitMessageState() {
    SetMessageState(false);
}

StoryPlayer* SystemController::PlayerInChapter() {
    // Null on the other screens, where the callers then save nothing.
    return Screens::ActiveIndex() == kChapterScreen ? StoryPlayer::Find() : nullptr;
}

void SystemController::OnScreenLoaded(int index) {
    // The last chapter may have been left in the middle of a messenger scene.
    if (index == kChapterScreen) m_isMessage = false;
}

void SystemController::SetMessageState(bool isMessage) {
    m_isMessage = isMessage;
    // Goes to the player directly, because `SaveRecord` returns early while the flag is set.
    // Opening and closing a scene both store the line before the current one.
    if (StoryPlayer* player = PlayerInChapter()) player->SaveRecordMessagePlotID(chapterID);
}

void SystemController::RefreshDetails(int number) const {
    // The cast to a reference throws `std::bad_cast` if the component is not a `BookDetailsView`.
    if (uIBookDetails) dynamic_cast<BookDetailsView&>(*uIBookDetails).ResetUIData(number);
}

}  // namespace Tandrel::App
