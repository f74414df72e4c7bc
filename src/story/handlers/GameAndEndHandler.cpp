/*
 * Switches on the pop-ups that the scene has bound to it, and on the first frame deals with the
 * book and chapter that SystemController names. SystemController::instance and both analytics
 * managers are used unchecked, so they must exist by then. The code here only shows pop-ups; it
 * does not hide them again.
 */
#include "story/handlers/GameAndEndHandler.h"

#include "core/app/PreferenceKeys.h"
#include "core/app/SystemController.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Binder.h"
#include "engine/ui/View.h"
#include "shop/analytics/EventAnalyticsManager.h"
#include "shop/analytics/FacebookAnalyticsManager.h"
#include "story/handlers/IconHandler.h"
#include "story/ui/UIPopupEndChapter.h"
#include "story/ui/UIPopupWriterSpeech.h"

namespace Tandrel::Story {
namespace {

using App::SystemController;

int SavedLine(int chapter) {
    return Preferences::GetInt(App::Keys::PlotOfChapter(SystemController::instance->bookID, chapter));
}

}  // namespace

void GameAndEndHandler::BindFields(Binder& binder) {
    binder.Field("uINotEnoughGems", uINotEnoughGems);
    binder.Field("uIPopupWriterSpeech", uIPopupWriterSpeech);
    binder.Field("iconHandler", iconHandler);
    binder.Field("uIPopupEndChapter", uIPopupEndChapter);
    binder.Field("uIPopupRewardBonus", uIPopupRewardBonus);
}

void GameAndEndHandler::ListOperations(Operations& operations) {
    operations.Add("ShowEndChapterRewardBonus", this, &GameAndEndHandler::ShowEndChapterRewardBonus);
}

void GameAndEndHandler::OnFirstFrame() {
    ShowWriteSpeech();
    CheckBookView();
}

void GameAndEndHandler::ShowEndChapter() const {
    // The text is filled in first, so the pop-up does not appear with stale words.
    uIPopupEndChapter->AssignPopupText();
    uIPopupEndChapter->SetActive(true);
    Log::Info("ShowEndChapter");
}

void GameAndEndHandler::ShowEndChapterRewardBonus() const {
    uIPopupRewardBonus->SetActive(true);
    Log::Info("ShowEndChapterRewardBonus");
}

void GameAndEndHandler::ShowNotEnoughGemsUI() const {
    View::SetShown(*uINotEnoughGems, true);
}

// Only fills in the writer's pop-up; it does not switch it on.
void GameAndEndHandler::ShowWriteSpeech() const {
    const SystemController& context = *SystemController::instance;
    uIPopupWriterSpeech->AssignBookInfo(context.book_desc);
    uIPopupWriterSpeech->AssignBookAuthor(context.book_author);
    const int chapter = context.GetChapterID();
    Log::Warning("ShowWriteSpeech{}{}", chapter, SavedLine(chapter));
}

void GameAndEndHandler::CheckBookView() {
    const int chapter = SystemController::instance->GetChapterID();
    // A saved line other than 0 means that the chapter is being resumed. At 0 the start is
    // reported, at 12 it is not; a chapter reopened while its saved line is still 0 is reported
    // again.
    if (SavedLine(chapter) != 0) return;
    const std::string book = SystemController::instance->GetReportedBookName();
    Analytics::EventAnalyticsManager::instance->StartBookChapter(book, chapter);
    Analytics::FacebookAnalyticsManager::instance->StartBookChapter(book, chapter);
}

}  // namespace Tandrel::Story
