/*
 * Checks when SystemController saves the reader's place, how a finished chapter moves the book on,
 * and what a restart of a chapter clears. Fakes stand in for the story player and the details
 * view: one writes what it was asked to save into Preferences, the other lists its resets. The
 * fixture launches the app and sets book "b", chapter 2 of 3, before each test, since the
 * controller works on that assigned context.
 */
#include "core/app/BookDetailsView.h"
#include "core/app/ScreenIndex.h"
#include "core/app/StoryPlayer.h"
#include "core/app/SystemController.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Screens.h"
#include "support/ServicesTest.h"

namespace Tandrel::App {
namespace {

using testing::ElementsAre;

struct FakePlayer : Component, StoryPlayer {
    void SaveRecordPlotID(int chapterID) override { Preferences::SetInt("saved", 100 * chapterID + plotIndex); }
    void SaveRecordMessagePlotID(int chapterID) override {
        Preferences::SetInt("saved", 100 * chapterID + plotIndex - 1);
    }
};

struct FakeDetails : Component, BookDetailsView {
    void ResetUIData(int number) override { resets.push_back(number); }

    std::vector<int> resets;
};

class SystemControllerTest : public ServicesTest {
protected:
    SystemControllerTest() {
        // Comes first, because the controller's instance is used right after it.
        Launch();
        Context().AssignBookID("b");
        Context().AssignMaxChapterID(3);
        Context().AssignChapterID(2);
    }

    static SystemController& Context() { return *SystemController::instance; }

    void Enter(int screen) {
        GoToScreen(screen);
        // Placed after the screen change, so that the player belongs to the new screen.
        m_player = Place<FakePlayer>();
    }

    // Pausing is what triggers a save, and resuming lets the next call pause again. If nothing is
    // saved, the earlier number comes back, or 0 if there was none.
    int SavedAfterPauseAt(int line) {
        m_player->plotIndex = line;
        m_engine->SetPaused(true);
        m_engine->SetPaused(false);
        return Preferences::GetInt("saved");
    }

    Ref<FakePlayer> m_player;
};

TEST_F(SystemControllerTest, TheLineIsSavedOnlyInAChapterAndOutsideMessengerScenes) {
    Enter(kHomeScreen);
    EXPECT_EQ(SavedAfterPauseAt(5), 0);
    Enter(kChapterScreen);
    EXPECT_EQ(SavedAfterPauseAt(10), 210);

    Context().ReadyMessageStateAndSaveRecord();
    EXPECT_EQ(SavedAfterPauseAt(20), 209);
    Context().ExitMessageState();
    EXPECT_EQ(Preferences::GetInt("saved"), 219);

    Context().ReadyMessageStateAndSaveRecord();
    GoToScreen(kHomeScreen);
    Enter(kChapterScreen);
    m_player->plotIndex = 30;
    // The restart has to save as well: no pause comes before it, and 230 is expected.
    Restart();
    EXPECT_EQ(Preferences::GetInt("saved"), 230) << "a scene that was left open must not stop the next chapter's saves";
}

TEST_F(SystemControllerTest, AFinishedChapterMovesTheBookOnAtMostToItsLast) {
    // Chapter 2 moves the index on to 3. Chapter 3 is the last, so the index stays there and does
    // not become 4.
    for (const int chapter : {2, 3}) {
        Context().AssignBookID("b");
        Context().AssignChapterID(chapter);
        Enter(kChapterScreen);
        const int saved = SavedAfterPauseAt(10);
        EXPECT_EQ(saved, 100 * chapter + 10);

        Context().SaveGameRecordAndLoadScene();
        EXPECT_EQ(SavedAfterPauseAt(50), saved);
        EXPECT_EQ(Preferences::GetInt("b_ChapterIndex"), 3);
        StepUntil([] { return Screens::ActiveIndex() == kHomeScreen; });
    }
}

TEST_F(SystemControllerTest, ARestartClearsItsChaptersAndRefreshesTheDetails) {
    const auto lines = [] {
        return std::vector{Context().GetRecordPlotID(1), Context().GetRecordPlotID(2), Context().GetRecordPlotID(3)};
    };
    for (const char* key : {"b_Plot_Chapter_1", "b_Plot_Chapter_2", "b_Plot_Chapter_3"}) Preferences::SetInt(key, 7);
    const auto details = Place<FakeDetails>();
    Context().AssignUIBookDetails(details);

    // With chapter 2 current, this clears chapter 2 alone, whereas ClearRecordPlotID also clears
    // the chapters before it and sets the book back to chapter 1. Chapter 3 keeps its line in both
    // cases.
    Context().ResetRecordPlotID();
    EXPECT_THAT(lines(), ElementsAre(7, 0, 7));
    Context().ClearRecordPlotID();
    EXPECT_THAT(lines(), ElementsAre(0, 0, 7));
    EXPECT_EQ(Preferences::GetInt("b_ChapterIndex"), 1);
    EXPECT_THAT(details->resets, ElementsAre(1, 0));

    // The details view was placed on the screen that is left here, and clearing must still work
    // after that.
    GoToScreen(kHomeScreen);
    EXPECT_NO_THROW(Context().ClearRecordPlotID());
}

}  // namespace
}  // namespace Tandrel::App
