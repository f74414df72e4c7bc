/*
 * Drives library widgets through simulated taps, drags and passing time, and checks what the
 * player would then see. The fixture reaches the home screen in its constructor, and SetUp then
 * makes a canvas of its own. Most tests hang a template on that canvas with Place and keep a
 * counted reference, which turns false once the object is gone. Two tests use widgets that the
 * home screen already has.
 */
#include "core/app/SystemController.h"
#include "engine/io/Application.h"
#include "engine/runtime/Screens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "engine/ui/Popup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "library/BookShelfIAPBanner.h"
#include "library/BookTitle.h"
#include "library/UIChapterList.h"
#include "library/UILoadingScreen.h"
#include "library/UIPopupNoInternet.h"
#include "support/HomeTest.h"

namespace Tandrel {
namespace {

using namespace Library;
using testing::ElementsAre;

/// The library's components that no screen uses, each placed over the home screen.
class WidgetsTest : public HomeTest {
protected:
    WidgetsTest() { GoHome(); }

    // The frame run after instantiating lets the widget start up before a test looks into it.
    Ref<Object> Place(const std::string& name) {
        const Ref<Object> widget = Template::Load("templates/library/" + name).Instantiate(&m_canvas->Owner());
        Step();
        return widget;
    }

    // The release is queued only after the time has passed, so the widget sees one unbroken hold.
    // The last step delivers the release.
    void Press(Vec2 point, double seconds) {
        Input::QueuePress(point);
        StepSeconds(seconds);
        Input::QueueRelease(point);
        Step();
    }

    // One below the pop-ups' order, so that a pop-up still covers the widgets placed here.
    void SetUp() override { m_canvas = Canvas::Create("Widgets", Popup::kSortingOrder - 1); }

private:
    // Empty until SetUp, which runs after the constructor, so Place cannot be used before then.
    Ref<Canvas> m_canvas;
};

TEST_F(WidgetsTest, TheShopBannerKeepsItsPlaceAboveTheMiddleOfTheVisibleShelves) {
    Object& banner = BookShelfIAPBanner::instance->Owner();
    std::vector<Ref<Object>> shelves = banner.Parent()->Children();
    // The banner is a child of the same parent. Left in the list, it would shift the indexes that
    // the cases below count by.
    std::erase(shelves, Ref(banner));
    ASSERT_GE(shelves.size(), 5);
    // Which of the first five shelves show (those after them are hidden), and which of them the banner stands before.
    for (const auto& [shown, next] : {std::pair{"11111", 1}, {"10111", 2}, {"00111", 2}, {"00001", 4}, {"00000", 0}}) {
        for (std::size_t i = 0; i < shelves.size(); ++i) shelves[i]->SetActive(i < 5 && shown[i] == '1');
        // The second call starts with the banner already in place and must not move it.
        for (int call = 0; call < 2; ++call) {
            BookShelfIAPBanner::instance->ReorderIAPBannerPosition();
            // With "10111" the shelves 0, 2, 3 and 4 show, and the banner must stand directly
            // before shelf 2, the second of those four. With none showing it goes before shelf 0.
            EXPECT_EQ(banner.SiblingIndex() + 1, shelves[next]->SiblingIndex()) << shown;
        }
    }
}

TEST_F(WidgetsTest, TheChapterListOffersABooksChaptersAndClosesWithThePick) {
    const Ref<Popup> popup = Popup::Get("UIPopupSelectChapter");
    const Ref<UIChapterList> list = popup->GetComponent<UIChapterList>();
    int picked = 0;
    list->onSelectChapter.Add([&](const auto& chapter) { picked = chapter->index; });
    // The arguments are untyped, so a number in place of the book's id is noticed only when it is
    // cast.
    EXPECT_THROW(list->Init({7}), std::bad_any_cast);
    list->Init({std::string(kGales)});
    popup->Show();
    StepUntil([&] { return CanTap("ChapterRow"); }, "the chapters");

    // Both fetches are under way at once. The book has three chapters, so rows added by both would
    // make six.
    const std::vector<Task<>> overlapping{list->Fetch({}), list->Fetch({})};
    StepUntil([&] { return overlapping.front().IsDone(); }, "the second fetch");
    Step();
    EXPECT_EQ(popup->Owner().Find("m_list")->ChildCount(), 3);
    Tap("ChapterRow");
    EXPECT_EQ(picked, 3);
    // The reference turns false when the pop-up is destroyed, not merely hidden.
    StepUntil([&] { return !popup; }, "the pop-up to go");
}

TEST_F(WidgetsTest, TheJobOverlayCreepsUpAndClosesAWhileAfterItsLastJob) {
    const Ref<UILoadingScreen> overlay = Place("JobOverlay")->GetComponent<UILoadingScreen>();
    const std::vector jobs{overlay->Show("Art"), overlay->Show("Cast"), overlay->Show("Music")};
    // The label takes the job's own half at once, while the total creeps: after 130 frames it has
    // come to 3.
    for (int frame = 0; frame < 130; ++frame, Step()) overlay->UpdateProgress(jobs.back(), 0.5f);
    EXPECT_EQ(TextOf("m_label"), "Music: 50%");
    EXPECT_EQ(TextOf("TipText"), "Loading...3 %");

    for (const int job : jobs) overlay->UpdateProgress(job, 1);
    // Once the jobs have reached 1 their numbers are forgotten, and a further update throws.
    EXPECT_THROW(overlay->UpdateProgress(jobs.front(), 1), std::out_of_range);
    // The hide comes about three seconds after the last job ends: 2.8 seconds are too few below,
    // and 3.1 are enough. Two seconds here and two more after the new job would pass that mark if
    // the first hide still stood.
    StepSeconds(2);
    const int late = overlay->Show("Late");
    StepSeconds(2);
    ASSERT_TRUE(Sees("TipText")) << "A new job cancels the hide";
    overlay->UpdateProgress(late, 1);
    StepSeconds(2.8);
    EXPECT_THAT(TextOf("TipText"), testing::MatchesRegex(R"(Loading\.\.\.9[0-9]%)"));
    StepSeconds(0.3);
    EXPECT_FALSE(Sees("TipText"));

    for (const bool isBuiltIn : {false, true}) {
        const int alone = overlay->Show("Alone");
        // A job ends by reaching 1 in the one call, and already by a 0 in the other.
        isBuiltIn ? overlay->OfflineUpdateProgress(alone, 0) : overlay->UpdateProgress(alone, 1);
        StepSeconds(3.1);
        EXPECT_TRUE(CanTap("m_homeBtn"));
    }
}

TEST_F(WidgetsTest, TheLoadingPopupReopensTheCurrentBookWithoutItsHashtags) {
    OpenBook(kWaltz);
    // Closing the details leaves the book current, which is what the pop-up's button goes by.
    Tap("closeDetailsBtn");
    Place("LoadingPopup");
    OpenBook("backToBookBtn");
    EXPECT_EQ(TextOf("m_bookTitleText"), "A Borrowed Waltz");
    EXPECT_FALSE(Sees("hashTagsText") && !TextOf("hashTagsText").empty());
}

TEST_F(WidgetsTest, TheNoInternetPopupBlinksUntilARetrySucceeds) {
    const Ref<UIPopupNoInternet> popup = Place("NoInternetPopup")->GetComponent<UIPopupNoInternet>();
    int successes = 0;
    popup->InternetConnectionDone.Add([&] { ++successes; });
    EXPECT_TRUE(popup->CheckNetworking());
    EXPECT_FALSE(Sees("m_retryBtn"));

    Application::SetNetworkReachable(false);
    EXPECT_FALSE(popup->CheckNetworking());
    // A failed retry takes the button away for a moment. It has to come back for the second tap.
    Tap("m_retryBtn");
    EXPECT_FALSE(Sees("m_retryBtn"));
    Application::SetNetworkReachable(true);
    Tap("m_retryBtn");
    StepUntil([&] { return !popup; }, "the home screen to load again");
    // The connected check at the start and the successful retry raise the event once between them.
    EXPECT_EQ(successes, 1);
}

TEST_F(WidgetsTest, TheTabBarGlidesToTheNearestTabOnceItIsLetGo) {
    const Ref<Object> panel = Place("TabBar")->Find("panel");
    // Each drag starts where the last one settled. From 0, -400 lies nearest to the tab at -320.
    // From there, -200 more gives -520, which is 120 from -640 but 200 from -320.
    for (const auto& [distance, expected] : {std::pair{-100.f, 0.f}, {-400.f, -320.f}, {-200.f, -640.f}}) {
        const float start = panel->position.x;
        Game().Drag({600, 960}, {600 + distance, 960});
        EXPECT_NEAR(panel->position.x, start + distance, 25);
        StepSeconds(1);
        EXPECT_NEAR(panel->position.x, expected, 0.1);
    }
}

TEST_F(WidgetsTest, PressesAddUpToSwitchAScrollViewOnAndLeavingSwitchesItOff) {
    const Ref<ScrollView> view = Place("HoldToScroll")->GetComponent<ScrollView>();
    StepSeconds(2.1);
    // One press of 0.2 seconds is too short to switch the view on, and a second brings the total
    // to 0.4, which is enough.
    for (const bool isOn : {false, true}) {
        Press({540, 960}, 0.2);
        EXPECT_EQ(view->IsEnabled(), isOn);
    }
    Game().Drag({540, 960}, {540, 100});
    // The view outlasts the finger's leaving by about two seconds: it is on after 1.8 and off
    // after 2.1.
    StepSeconds(1.8);
    EXPECT_TRUE(view->IsEnabled());
    StepSeconds(0.3);
    EXPECT_FALSE(view->IsEnabled());
}

TEST_F(WidgetsTest, TheMarqueeCrossesInFiveSecondsAndStartsOver) {
    const Ref<Object> text = Place("Marquee")->Find("userIDRect");
    const float width = text->GetComponent<RectTransform>()->Size().x;
    // The text goes from half its width to minus one width in five seconds, 0.3 widths a second.
    // After 4.9 seconds that is 0.5 - 1.47 = -0.97, and 0.2 seconds later it has started over near
    // 0.5.
    for (const auto& [seconds, share] : {std::pair{0.0, 0.5f}, {4.9, -0.97f}, {0.2, 0.48f}}) {
        StepSeconds(seconds);
        EXPECT_NEAR(text->position.x / width, share, 0.02);
    }
}

TEST_F(WidgetsTest, TheFirstListOfTitlesStays) {
    const Ref<Object> second =
        Template::Parse(R"(<Object><Component type="BookTitle" bookIDNum="3"/></Object>)", "test.xml").Instantiate();
    Step();
    // The newcomer's object is gone after one frame, and the instance still gives the books of the
    // list that was there first.
    EXPECT_FALSE(second);
    EXPECT_THAT(BookTitle::instance->GetBookNum(), ElementsAre("Offline1", "Offline2"));
}

}  // namespace
}  // namespace Tandrel
