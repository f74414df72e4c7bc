/*
 * Plays through the home screen and what opens from it (library, book details, settings, other
 * games) and compares the result with the content and faults that the test gave its server.
 * Content for the first load has to be put in place before GoHome(), while faults meant for a
 * later step are set after it. Taps and swipes start animations, so the tests step the game by
 * seconds or until a condition holds before they look. A second fixture repeats one layout check
 * at several window sizes.
 */
#include <nlohmann/json.hpp>

#include "core/account/AccountHandler.h"
#include "core/app/AudioManager.h"
#include "core/app/SystemController.h"
#include "core/files/MiscAssetsBundleManager.h"
#include "engine/io/Application.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "library/UIBook.h"
#include "library/UIMainScreen.h"
#include "server/LocalServer.h"
#include "server/ServedContent.h"
#include "shop/store/ParticleController.h"
#include "support/HomeTest.h"

namespace Tandrel {
namespace {

using testing::ElementsAre;

constexpr auto kShopBanner = "the shop's banner";

class HomeScreenTest : public HomeTest {
protected:
    // Needs the main screen to exist, so it is for use after GoHome(), with a path that is present
    // below the hub.
    static Object& InHub(std::string_view path) { return *Library::UIMainScreen::instance->Owner().Find(path); }

    // Leaves out hidden rows. A row without a heading label is reported as the shop's banner, so
    // the banner's place among the shelves is checked as well.
    static std::vector<std::string> ShelfTitles() {
        std::vector<std::string> titles;
        for (const Ref<Object>& row : InHub("shelves").Children()) {
            const Ref<Object> label = row->Find("m_categoryLabel");
            if (row->IsActiveSelf()) titles.push_back(label ? label->GetComponent<Text>()->GetText() : kShopBanner);
        }
        return titles;
    }

    void Put(const std::string& collection, const nlohmann::json& document) {
        Game().LocalServer()->Content().PutDocument(collection, document);
    }

    // The half second lets the slide come to rest. A test that wants to interrupt a slide calls
    // Game().Drag() itself.
    void Swipe(Vec2 from, Vec2 by) {
        Game().Drag(from, from + by);
        StepSeconds(0.5);
    }

    // Keeps the order in which the links were opened and passes over the events of other services.
    std::vector<std::string> OpenedLinks() {
        std::vector<std::string> links;
        for (const nlohmann::json& event : Game().TakeEvents()) {
            if (event.at("service") == "links") links.push_back(event.at("data").at("url"));
        }
        return links;
    }
};

TEST_F(HomeScreenTest, ShelvesMakeDoWithWhatTheServerHas) {
    constexpr auto kBare = "7e57b000000000000000000b";
    Put("books", {{"_id", kBare}, {"title", "Bare"}});
    // Of these five books three get a card: "missing" has no document, and kVows is answered with
    // an error page throughout. The order of the others must survive the gaps.
    Put("bookshelves", {{"_id", "6761b0000000000000000001"},
                        {"index", 9},
                        {"category", "6761a000b1d18be75ba2e2a8"},
                        {"books", {kBare, "missing", kVows, kWaltz, kDraft}}});
    // With neither index nor category this shelf gets no row, and its book must not even be
    // requested.
    Put("bookshelves", {{"_id", "unlisted"}, {"name", "Unlisted"}, {"books", {"unlistedBook"}}});
    Requests().Fail(std::string("/books/") + kVows, Fault::ErrorPage);
    // A card whose book was answered by one error page is there all the same.
    Requests().Fail(std::string("/books/") + kWaltz, Fault::ErrorPage, {.count = 1});
    GoHome();

    EXPECT_THAT(ShelfTitles(), ElementsAre(kShopBanner, "One Sitting, One Sigh", "Secrets After Dark", "Historical"));
    // Goes up from the bare book's card to its shelf, so the check doesn't depend on where the
    // shelf stands on the page.
    EXPECT_THAT(ChildrenOf(*InHub(kBare).Parent()), ElementsAre(kBare, kWaltz, kDraft));
    EXPECT_EQ(Requests().Count("unlistedBook"), 0);
    EXPECT_EQ(ChildrenOf(InHub("dots")).size(), 4) << "The carousel has lost a page too";

    const Object& shelf = *InHub(kBare).Parent();
    // The last child of a card tells which badge it ended up with. The book that has only a title
    // must still get a complete card.
    const auto badge = [&](const char* book) { return ChildrenOf(*shelf.Find(book)).back(); };
    EXPECT_EQ(badge(kWaltz), "viewCountImage");
    EXPECT_EQ(badge(kDraft), "m_status_draft");
    EXPECT_EQ(badge(kBare), "hashtagDisplay");
}

TEST_F(HomeScreenTest, WithoutAServerTheBuiltInShelfIsStillThere) {
    // Shelves, banners and the user are all refused, so the one row left is the one without a
    // heading, and its book must still open.
    for (const char* path : {"/bookshelves", "/banners", "/users/"}) Requests().Fail(path, Fault::Refuse);
    GoHome();
    EXPECT_THAT(ShelfTitles(), ElementsAre(kShopBanner));
    OpenBook("offlineBook1");
    EXPECT_EQ(TextOf("m_bookTitleText"), "Floor Sixty-Two");
}

TEST_F(HomeScreenTest, AChapterListIsKeptOnlyOnceItHasCome) {
    const std::string chapters = kGales + std::string("/chapters");
    // Count() also finds requests for single chapters, whose paths go on after "/chapters". Taking
    // those off leaves the list itself: three matches, two of them with the further slash, mean
    // one list request.
    const auto listRequests = [&] { return Requests().Count(chapters) - Requests().Count(chapters + "/"); };
    GoHome();
    // Set only now, so that the home screen itself loads undisturbed.
    Requests().Fail(chapters, Fault::Refuse);
    Tap(kGales);
    Tap("noticeOkBtn");
    EXPECT_FALSE(Sees("playButton"));

    Requests().Clear();
    // Counted after Clear(), so that only the two openings below matter. They may add one request:
    // the first fetches the list, the second uses the one that was kept.
    const std::size_t failed = listRequests();
    for (int time = 0; time < 2; ++time) {
        OpenBook(kGales);
        Tap("closeDetailsBtn");
    }
    EXPECT_EQ(listRequests(), failed + 1);
}

TEST_F(HomeScreenTest, ABookWithoutStatusAuthorOrCoverOpensFromTheCarouselButNotFromTheLibrary) {
    // Replaces the whole document, so whatever is not named here is absent from the book.
    Put("books", {{"_id", kGales}, {"title", "Bare"}, {"chapters", {"6761a000dfc0d6ef101eee55"}}});
    Requests().Answer(kGales + std::string("/chapters"), {.body = R"([{"_id": "1", "title": "One"}])"});
    GoHome();
    ScrollAndTap("m_libraryBtn");
    Tap(kGales);
    StepUntil([&] { return App::SystemController::instance->book_name == "Bare"; }, "the book");
    StepUntil([&] { return SeesText("coming soon"); }, "the notice");
    EXPECT_FALSE(Sees("playButton"));
    Tap("noticeOkBtn");
    StepSeconds(0.5);
    // Another book must still open after the refusal: the notice may not leave the library stuck.
    OpenBook(kWaltz);
    Tap("closeDetailsBtn");

    Tap("libraryBackBtn");
    // Looking for the library button may have scrolled the page. Position zero brings the carousel
    // back into reach.
    InHub("HomePage").Child(0).position = {};
    // The same id names cards in other places too, so the path picks the one in the carousel.
    OpenBook(std::string("listTransform/") + kGales);
    EXPECT_EQ(Look("bigCover").object->GetComponent<Image>()->GetSprite()->Name(), "cover_placeholder");
    EXPECT_EQ(App::SystemController::instance->book_author, "");
}

TEST_F(HomeScreenTest, ALanguageChangeSwapsShelvesAndTextsAtOnce) {
    const std::string banner = std::string("listTransform/") + kGales;
    GoHome();
    ChooseLanguage("languagePortuguese");
    EXPECT_THAT(ShelfTitles(), ElementsAre(kShopBanner, "Histórias em Português", "Para Ler num Fôlego Só"));
    EXPECT_EQ(TextOf("m_homeBtn/downBarText"), "Início");
    EXPECT_FALSE(Sees("offlineBook1"));
    // In Portuguese the carousel's page stays in sight but takes no tap. Back in English it must
    // take one again.
    EXPECT_TRUE(Sees(banner) && !CanTap(banner));

    ScrollAndTap("m_libraryBtn");
    StepUntil([&] { return SeesText("#AmorLento"); }, "the library");
    // It holds every language's books, under the page's heading alone.
    EXPECT_FALSE(Sees("libraries/LibraryRow/m_categoryLabel"));
    // Changed while the library is open, so its cards have to swap their hashtags in place.
    ChooseLanguage("languageEnglish");
    EXPECT_FALSE(SeesText("#AmorLento"));
    Tap("m_homeBtn");
    InHub("HomePage").Child(0).position = {};
    EXPECT_THAT(ShelfTitles(), ElementsAre(kShopBanner, "Trending Now", "One Sitting, One Sigh", "Secrets After Dark"));
    EXPECT_TRUE(CanTap("offlineBook1") && CanTap(banner));
}

TEST_F(HomeScreenTest, TheDetailsCloseUpTheHashtagLineInALanguageWithoutHashtags) {
    // Half a pixel of tolerance for positions that the layout works out in floats.
    constexpr float kPixel = 0.5f;
    GoHome();
    // The room between the title and what comes after it, and what fills it.
    const auto below = [&](std::string_view next) {
        return Look(next).rect.origin.y - Look("m_bookTitleText").rect.End().y;
    };
    // The library holds every language's books.
    ScrollAndTap("m_libraryBtn");
    OpenBook(kWaltz);
    EXPECT_EQ(TextOf("hashTagsText"), "#Masquerade  |  #Secrets");
    // Measured with the hashtags shown, as the yardstick for the other languages. If the hashtags
    // start 10 below the title and the text 60 below it, the text must stand at 10 in Spanish,
    // which has no hashtags, and at 60 again in Portuguese.
    const float hashtagsAt = below("hashTagsText");
    const float textAt = below("bookText");
    Tap("closeDetailsBtn");

    ChooseLanguage("languageSpanish");
    OpenBook(kWaltz);
    EXPECT_FALSE(Sees("hashTagsText"));
    EXPECT_NEAR(below("bookText"), hashtagsAt, kPixel);
    Tap("closeDetailsBtn");

    ChooseLanguage("languagePortuguese");
    OpenBook(kWaltz);
    EXPECT_EQ(TextOf("hashTagsText"), "#BaileDeMáscaras  |  #Segredos");
    EXPECT_NEAR(below("bookText"), textAt, kPixel);
}

TEST_F(HomeScreenTest, EveryTextFitsInEveryLanguage) {
    GoHome();
    for (const char* language : {"languageSpanish", "languagePortuguese", "languageEnglish"}) {
        ChooseLanguage(language);
        // The order is a walk: each target is on the screen that the tap before it opened. It ends
        // with the settings closed, where the next language can be chosen.
        for (const char* target : {"m_bookmarkBtn", "browseBtn", kWaltz, "UIBookDetails.OnClick_RestartBtn",
                                   "restartChapterBtn", "cancelBtn", "closeDetailsBtn", "m_homeBtn", "settingsBtn",
                                   "enableTermsBtn", "disableTermsBtn", "closeSettingPageBtn"}) {
            StepUntil([&] { return CanTap(target); }, target);
            // Looks at every text in the tree before the tap, while the screen that holds the
            // target is still up.
            for (const Drive::Seen& seen : Game().Tree()) {
                const Ref<Text> label = seen.object->GetComponent<Text>();
                EXPECT_FALSE(label && label->IsTruncated()) << language << ": " << seen.object->Path();
            }
            Tap(target);
        }
    }
    EXPECT_FALSE(WasLogged("no queryKey"));
}

TEST_F(HomeScreenTest, AVerticalSwipeOnTheCarouselOrAShelfScrollsThePage) {
    GoHome();
    const Object& page = InHub("HomePage").Child(0);
    for (const char* strip : {"listTransform", "shelves/m_list"}) {
        const float before = page.position.y;
        // A strip may reach past the edge of the page, so the swipe starts from the middle of the
        // part that shows.
        const Rect shown = Look(InHub(strip).Parent()->Path()).rect.Intersection(Look("HomePage").rect);
        Swipe(shown.Center(), {-30, -120});
        // The finger moves 120 up and 30 sideways. The page must follow by more than 100 of that,
        // and the strip must not take the sideways part for itself.
        EXPECT_LT(page.position.y, before - 100) << strip;
        EXPECT_EQ(InHub(strip).position.x, 0) << strip;
    }
}

// The driver checks every frame: one that noted no change must draw what the frame before drew.
TEST_F(HomeScreenTest, WhatChangesOfItselfIsDrawnAndAHomeAtRestNotesNothing) {
    GoHome();
    StepSeconds(3);
    // The result is thrown away: the call only starts a new count, so the next one covers just the
    // two seconds between them.
    Game().TakeFrameCounts();
    StepSeconds(2);
    EXPECT_EQ(Game().TakeFrameCounts().noted, 0) << "A home screen at rest is left as it is";

    Game().Drag({540, 1500}, {540, 700});
    // Started after the drag, so the frames drawn under the finger don't count, only those of the
    // glide.
    Game().TakeFrameCounts();
    StepSeconds(2);
    EXPECT_GT(Game().TakeFrameCounts().changed, 10) << "The page glides on after the finger and settles";
    StepSeconds(1);
    EXPECT_EQ(Game().TakeFrameCounts().noted, 0);

    Swipe({540, 340}, {-300, 0});
    Game().TakeFrameCounts();
    OpenBook(kWaltz);
    StepSeconds(1);
    EXPECT_GT(Game().TakeFrameCounts().changed, 5) << "The details come up";
    Tap("closeDetailsBtn");
    // Lets the details finish closing before the count for the resting screen begins.
    StepSeconds(2);
    Game().TakeFrameCounts();
    StepSeconds(1);
    EXPECT_EQ(Game().TakeFrameCounts().noted, 0);
}

TEST_F(HomeScreenTest, TheCarouselTurnsOnePageAtATime) {
    GoHome();
    // A page is 1008 wide, so x = -2016 is page 2. A strip that stopped between two pages gives a
    // fraction and fails the comparison.
    const auto page = [] { return InHub("listTransform").position.x / -1008; };
    const auto dot = [](int index) { return InHub("dots").Child(index).GetComponent<Image>()->color; };
    const Color lit = dot(0);
    const Vec2 middle{540, 340};
    // Starting from page 0, a drag to the right has nowhere to go, 60 to the left is enough to
    // turn, 500 still turns a single page, and 80 to the right turns one back.
    for (const auto& [distance, expected] : {std::pair{300.f, 0}, {-60.f, 1}, {-500.f, 2}, {80.f, 1}}) {
        Swipe(middle, {distance, 0});
        EXPECT_EQ(page(), expected);
        EXPECT_EQ(dot(expected), lit);
    }
    EXPECT_NE(dot(0), lit);

    Tap("dotIndicator");
    // The dot's slide to page 4 is still running when this drag begins. Were it not ignored, the
    // carousel would end on page 3.
    Swipe(middle, {300, 0});
    EXPECT_EQ(page(), 4) << "A drag that begins during a slide is ignored";
    // Page 4 is the last, so a swipe onwards leaves it there.
    Swipe(middle, {-300, 0});
    EXPECT_EQ(page(), 4);

    // Drag() without the wait, so the slide from page 4 to 3 is cut short by leaving the home
    // page. The swipe after the return must then go on to page 2.
    Game().Drag(middle, middle + Vec2{100, 0});
    Tap("m_bookmarkBtn");
    Tap("m_homeBtn");
    Swipe(middle, {100, 0});
    EXPECT_EQ(page(), 2) << "A slide that was cut short locks nothing";
}

TEST_F(HomeScreenTest, ACounterWaitsForItsParticlesAndBouncesBeforeItChanges) {
    GoHome();
    StepSeconds(1);
    // Called directly in place of a server's answer, with the new balance and a flag. With false
    // the counter bounces before it changes; with true it changes at once.
    const auto& gems = Account::AccountHandler::Instance()->onGemsUpdated;
    const Object& counter = InHub("m_gemAnimtr");
    const auto label = [] { return InHub("m_gemLabel").GetComponent<Text>()->GetText(); };

    // Comes before the new balance, so that the counter has particles to wait for. Half a second
    // later it must not have begun to bounce.
    Store::ParticleController::instance->ShowGetGemEffect(10);
    gems(90, false);
    StepSeconds(0.5);
    EXPECT_EQ(counter.scale.x, 1);
    StepUntil([&] { return counter.scale.x > 1; }, "the bounce");
    StepSeconds(0.5);
    // The old balance still shows during the bounce, and the new one appears when the scale is
    // back at 1.
    EXPECT_EQ(label(), "80");
    StepUntil([&] { return label() == "90"; }, "the new balance");
    EXPECT_EQ(counter.scale.x, 1);

    // The bounce towards 70 is under way when 120 is set at once. When it ends it must not write
    // its older 70 over that.
    gems(70, false);
    gems(120, true);
    EXPECT_EQ(label(), "120");
    StepSeconds(1);
    EXPECT_EQ(label(), "120") << "A bounce does not undo a later fetch";

    gems(60, false);
    Step(5);
    // Hidden a few frames into the change. The label must reach 60 all the same, and the counter
    // must not come back stuck at a bounced size.
    Library::UIMainScreen::instance->SetActive(false);
    StepUntil([&] { return label() == "60"; }, "the hidden counter");
    Library::UIMainScreen::instance->SetActive(true);
    EXPECT_EQ(counter.scale.x, 1);
}

TEST_F(HomeScreenTest, TheSettingsShowTheTrueSwitchesWheneverTheyOpen) {
    GoHome();
    Tap("settingsBtn");
    Tap("disableMusicBtn");
    Tap("disableSoundBtn");
    EXPECT_FALSE(*App::AudioManager::isBGMOn || *App::AudioManager::isSFXOn);
    // The switches must come back from what was stored: sound is turned on again, while music has
    // to have stayed off.
    Relaunch();
    Tap("settingsBtn");
    Tap("enableSoundBtn");
    EXPECT_TRUE(*App::AudioManager::isSFXOn && Sees("enableMusicBtn"));
    Tap("closeSettingPageBtn");

    // Music is turned on from the settings inside a story. The home screen's settings last showed
    // it as off, so they must refresh when they open. The path prefixes tell the two settings
    // buttons apart.
    OpenBook(kGales);
    for (const char* target : {"playButton", "ControlsCanvas/settingsBtn", "enableMusicBtn", "backToHomeBtn"})
        Tap(target);
    Tap("topBar/settingsBtn");
    EXPECT_TRUE(Sees("disableMusicBtn") && !Sees("enableMusicBtn"));
}

TEST_F(HomeScreenTest, LinksOpenOutsideTheGame) {
    // The & and + have a meaning of their own in a link's query. Unescaped, the & would end the
    // subject early, so the mail link below must carry a%26b%2Bc.
    Preferences::SetString("LAST_READING_1", "a&b+c");
    GoHome();
    Tap("settingsBtn");
    for (const char* row : {"_mailLayout", "_igLayout"}) ScrollAndTap(row);
    for (const char* target : {"closeSettingPageBtn", "m_OGBtn", "DuskmoorImg"}) Tap(target);

    // The user's id and the app's version fill the two gaps, in that order. Spaces and brackets of
    // the subject are escaped as well.
    const std::string mail = fmt::format(
        "mailto:support@tandrel.example?subject=Velvetine%3A%20Customer%20Support%20%28{}%29%20%28Android%20{}%29%20"
        "%28a%26b%2Bc%29%20&body=",
        Account::AccountHandler::Instance()->user->_id, Application::Version());
    EXPECT_THAT(OpenedLinks(), ElementsAre(mail, "https://social.tandrel.example/velvetine",
                                           "market://details?id=com.tandrel.duskmoor"));
}

TEST_F(HomeScreenTest, TheBarShowsThePageThatTheOtherGamesWereClosedOver) {
    GoHome();
    for (const char* slot : {"m_shopBtn", "m_bookmarkBtn", "m_homeBtn"}) {
        Tap(slot);
        // Opened over a different page in each round. While it is open its own icon is lit; once
        // closed, the icon of the page beneath must be lit again.
        Tap("m_OGBtn");
        EXPECT_TRUE(Sees("m_OGBtn/iconOn"));
        Tap("closeOtherGamesBtn");
        StepSeconds(1);
        // Closing the other games offers the day's reward, once.
        if (CanTap("claimBtn")) Game().Tap("claimBtn");
        // Holds at once in the rounds where no reward came up, so the loop needs no case for them.
        StepUntil([&] { return !Sees("dailyLoginRewardPopup"); }, "the day's reward to close");
        EXPECT_TRUE(Sees(std::string(slot) + "/iconOn")) << slot;
        EXPECT_FALSE(Sees("m_OGBtn/iconOn")) << slot;
    }
}

// Takes the window size from the test's parameter, because the room left for the floating buttons
// changes with the screen's shape.
class FloatingButtonsTest : public HomeTest, public testing::WithParamInterface<Vec2> {
protected:
    FloatingButtonsTest() : HomeTest({.size = GetParam()}) {}

    /// What a floating button covers among the cards, buttons and banners, by path.
    std::vector<std::string> Covered() {
        // One snapshot serves both passes. The first collects the floating buttons and the page's
        // area, which the second needs whatever their place in the tree.
        const std::vector<Drive::Seen> tree = Game().Tree();
        std::vector<Rect> floating;
        Rect page;
        for (const Drive::Seen& seen : tree) {
            if (seen.object->name.starts_with("floating")) floating.push_back(seen.rect);
            if (seen.object->name == "HomePage") page = seen.rect;
        }
        // Without this, a renamed button would drop out of the comparison and the test would pass
        // with nothing checked.
        EXPECT_EQ(floating.size(), 3U);
        std::vector<std::string> covered;
        for (const Drive::Seen& seen : tree) {
            const Object& object = *seen.object;
            const bool matters =
                seen.IsTappable() || object.GetComponent<Button>() || object.GetComponent<Library::UIBook>();
            if (!matters || object.name.starts_with("floating")) continue;
            // The page cuts off what is scrolled past its edge.
            const Rect shown =
                object.Path().find("/HomePage/") != std::string::npos ? seen.rect.Intersection(page) : seen.rect;
            // An object that lies under two buttons is listed twice.
            for (const Rect& button : floating) {
                if (!button.Intersection(shown).IsEmpty()) covered.push_back(object.Path());
            }
        }
        return covered;
    }
};

TEST_P(FloatingButtonsTest, CoverNothingAtRestInAnyLanguage) {
    GoHome();
    for (const char* language : {"languageEnglish", "languagePortuguese", "languageSpanish"}) {
        ChooseLanguage(language);
        // Lets the layout settle after the change of language, since only the resting screen has
        // to keep clear.
        StepSeconds(1);
        EXPECT_THAT(Covered(), testing::IsEmpty()) << language;
    }
}

// The usual shape, a taller one and a shorter one. The height becomes part of the test's name, as
// in Height1920, so each must be a whole number and different from the others: test names take no
// dots and may not repeat.
INSTANTIATE_TEST_SUITE_P(Shapes, FloatingButtonsTest,
                         testing::Values(Vec2{1080, 1920}, Vec2{1080, 2400}, Vec2{1080, 1440}),
                         [](const auto& info) { return fmt::format("Height{}", info.param.y); });

}  // namespace
}  // namespace Tandrel
