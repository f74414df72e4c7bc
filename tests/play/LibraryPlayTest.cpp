/*
 * Plays the home screen's part of the game: opening books, paying a ticket for a chapter,
 * restarting, bookmarks, the quick-start card, and what happens when the network or the server
 * lets the player down. The fixture's helpers go through the same buttons as a reader and wait for
 * the screen that should follow. Tests spoil, hold or answer chosen requests, then clear those
 * rules and go on. A new guest starts with six tickets, so the count left shows whether a chapter
 * was charged for.
 */
#include "core/account/AccountHandler.h"
#include "core/account/StoredIdentity.h"
#include "core/app/ScreenIndex.h"
#include "core/app/SystemController.h"
#include "engine/io/Application.h"
#include "engine/io/Preferences.h"
#include "engine/io/ProtectedStorage.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Screens.h"
#include "engine/ui/Text.h"
#include "library/UIPopupInHouseAd.h"
#include "support/HomeTest.h"

namespace Tandrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Part of a request's target, by which the spends are counted, held and answered.
constexpr auto kSpend = "tickets?action=spend";
constexpr auto kTicketUnheard = "couldn't reach your wallet to open this chapter";

class LibraryPlayTest : public HomeTest {
protected:
    LibraryPlayTest() { Preferences::SetInt("FirstShowRateUs", 1); }

    void Play() {
        Tap("playButton");
        AwaitScreen(App::kChapterScreen);
    }

    void LeaveChapter() {
        Tap("settingsBtn");
        Tap("backToHomeBtn");
        AwaitScreen(App::kHomeScreen);
    }

    // Taps through the rest of the chapter and through whatever closes it. An advertisement may
    // still cover the home screen on arrival, so that screen alone does not end the loop.
    void FinishChapter() {
        const auto readOn = [&] {
            for (const char* target : {"nextPlotBtn", "continueBtn", "adClose"}) {
                if (CanTap(target)) Game().Tap(target);
            }
            return Screens::ActiveIndex() == App::kHomeScreen && !Sees("adClose");
        };
        StepUntil(readOn, "the way home");
        AwaitScreen(App::kHomeScreen);
    }

    // The choice is the button for the chapter or the one for the whole book. Either has to be
    // confirmed and its pop-up closed before the details can be used again.
    void Restart(std::string_view choice) {
        Tap("UIBookDetails.OnClick_RestartBtn");
        Tap(choice);
        Tap("confirmYesBtn");
        Tap("closeBtn");
        StepUntil([&] { return CanTap("playButton"); }, "the details");
    }

    /// What the details offer, as in "Chapter 1 of 3: Play Now, for a ticket".
    std::string Offer() {
        return TextOf("m_chapterTitleText") + ": " + TextOf("playText") +
               (Sees("playTicketIcon") ? ", for a ticket" : "");
    }

    /// The book's name, its first chapter's title and its description, whole.
    void ExpectTheBooksText() {
        EXPECT_EQ(TextOf("m_bookTitleText"), "Keeper of Gales");
        EXPECT_EQ(TextOf("firstChapterTitle"), "The Light");
        EXPECT_THAT(TextOf("bookDescText"), testing::StartsWith("A storm strands you on Harrow Rock"));
        for (const char* label : {"m_bookTitleText", "firstChapterTitle", "bookDescText"}) {
            EXPECT_FALSE(Look(label).object->GetComponent<Text>()->IsTruncated()) << label;
        }
    }

    // Checks a notice and closes it. The home screen must still be the active one, which shows
    // that no chapter was started behind the notice.
    void ExpectNotice(std::string_view text) {
        StepUntil([&] { return CanTap("noticeOkBtn"); }, "the notice");
        EXPECT_THAT(TextOf("noticeText"), testing::HasSubstr(std::string(text)));
        Tap("noticeOkBtn");
        EXPECT_EQ(Screens::ActiveIndex(), App::kHomeScreen);
    }
};

TEST_F(LibraryPlayTest, AChapterCostsOneTicketAndTheDetailsReopenOnTheNext) {
    GoHome();
    OpenBook(kGales);
    EXPECT_EQ(Offer(), "Chapter 1 of 3: Play Now, for a ticket");
    const std::string hashtags = TextOf("hashTagsText");
    EXPECT_THAT(hashtags, testing::StartsWith("#SlowBurn  |  #Seaside"));
    EXPECT_EQ(App::SystemController::instance->book_author, "Maren Oswick");
    ExpectTheBooksText();
    const std::string firstDesc = TextOf("m_chapterDesc");
    Play();
    FinishChapter();

    // The next chapter is offered, and the ticket paid for the first one does not carry over to
    // it.
    EXPECT_EQ(Offer(), "Chapter 2 of 3: Continue, for a ticket");
    ExpectTheBooksText();
    EXPECT_EQ(TextOf("hashTagsText"), hashtags);
    EXPECT_NE(TextOf("m_chapterDesc"), firstDesc);
    EXPECT_EQ(TextOf("m_ticketLabel"), "5");
    EXPECT_EQ(Tickets(), 5);
    EXPECT_EQ(Preferences::GetInt("FinishChapter1Once"), 1);
    EXPECT_TRUE(CanTap("closeOtherGamesBtn"));
    EXPECT_EQ(Requests().Count("/bookshelves"), 1) << "The shelves are kept while the reader is away";
    EXPECT_THAT(Exceptions(), IsEmpty());

    // Puts the reader back on chapter 1, which has been finished, so that the new run must ask for
    // a ticket again.
    Preferences::SetInt(kGales + std::string("_ChapterIndex"), 1);
    Preferences::SetInt("FinishChapter1Once", 0);
    Relaunch();
    OpenBook(kGales);
    EXPECT_EQ(Offer(), "Chapter 1 of 3: Play Now, for a ticket") << "A finished chapter's ticket is used up";
}

TEST_F(LibraryPlayTest, TheFirstPlayPanelStartsABuiltInBookWhoseDetailsReopenAfterwards) {
    // Unlike the tests that begin with GoHome, this one needs the first-play panel still open.
    LaunchToHome();
    Tap("m_offlineBookBtn2");
    AwaitScreen(App::kChapterScreen);
    EXPECT_EQ(Tickets(), 5);

    // Leaves in the middle of the chapter by calling the controller, and asks for the details to
    // be open on the home screen.
    App::SystemController::instance->ShowBackHomeBookDetails = true;
    App::SystemController::instance->SaveGameRecordAndLoadScene();
    AwaitScreen(App::kHomeScreen);
    EXPECT_EQ(TextOf("m_bookTitleText"), "Last Train to Vesper");
    EXPECT_THAT(Offer(), testing::StartsWith("Chapter 2 of"));
    EXPECT_FALSE(Sees("m_firstPlayUI"));
    // The built-in book is played without a single request that names it.
    EXPECT_EQ(Requests().Count("Offline2"), 0);
}

TEST_F(LibraryPlayTest, AChapterThatIsPaidForStaysFreeUntilItIsRestarted) {
    GoHome();
    OpenBook(kGales);
    Play();
    // Leaving before the end keeps the chapter paid for, even across a new run.
    LeaveChapter();
    Relaunch();
    OpenBook(kGales);
    EXPECT_EQ(Offer(), "Chapter 1 of 3: Play Now");

    Play();
    while (!WasLogged("[Plot 1]")) Tap("nextPlotBtn");
    LeaveChapter();
    OpenBook(kGales);
    EXPECT_EQ(Offer(), "Chapter 1 of 3: Resume");
    Play();
    LeaveChapter();
    // Three plays of the same chapter have cost one ticket.
    EXPECT_EQ(Tickets(), 5);

    OpenBook(kGales);
    Restart("restartChapterBtn");
    // A restart gives up what was paid, so the chapter costs a ticket again.
    EXPECT_EQ(Offer(), "Chapter 1 of 3: Play Now, for a ticket");
}

TEST_F(LibraryPlayTest, RestartsGoBackAChapterOrToTheBeginningAndLast) {
    const std::string book = kGales;
    // The stored chapter lies past the end of a book of three, and is taken for the last one. A
    // stored line in chapter 3 makes the offer "Resume".
    Preferences::SetInt(book + "_ChapterIndex", 7);
    Preferences::SetInt(book + "_Plot_Chapter_1", 4);
    Preferences::SetInt(book + "_Plot_Chapter_3", 12);
    GoHome();
    OpenBook(kGales);
    EXPECT_EQ(Offer(), "Chapter 3 of 3: Resume");
    Restart("restartChapterBtn");
    EXPECT_EQ(Offer(), "Chapter 3 of 3: Continue, for a ticket");
    Restart("resetChooiceObj/restartBookBtn");
    // Chapter 1 had a stored line as well. If the restart had kept it, the offer would be to
    // resume.
    EXPECT_EQ(Offer(), "Chapter 1 of 3: Play Now, for a ticket");

    Play();
    // The offer is only text, so the script that was fetched shows which chapter really started.
    EXPECT_THAT(Requests().Requests("/scripts/").at(0).target, testing::EndsWith("/1.json"));
    Relaunch();
    OpenBook(kGales);
    EXPECT_THAT(Offer(), testing::StartsWith("Chapter 1 of 3"));
}

TEST_F(LibraryPlayTest, FavouritesAndBooksBegunAreOnTheBookmarkPageInEveryLaterRun) {
    const auto row = [&](const char* name) { return ChildrenOf(*Look("m_bookmarkPage").object->Find(name)); };
    GoHome();
    Tap("m_bookmarkBtn");
    EXPECT_TRUE(Sees("noFavouritesHint") && Sees("noReadingsHint"));
    Tap("m_homeBtn");
    for (const char* card : {"offlineBook1", kWaltz, kGales}) {
        OpenBook(card);
        Tap("adMyFavouriteBtn");
        EXPECT_TRUE(Sees("addedToast"));
        // The last book's details stay open, because the next step plays it.
        if (card != kGales) Tap("closeDetailsBtn");
    }
    Play();
    Relaunch();

    Tap("m_bookmarkBtn");
    // The newest favourite comes first, the reverse of the order in which they were added. Among
    // the books begun is only the one that was played.
    EXPECT_THAT(row("m_myFavouriteRect"), ElementsAre(kGales, kWaltz, "Offline1"));
    EXPECT_THAT(row("m_lastReadingRect"), ElementsAre(kGales));
    EXPECT_FALSE(Sees("noFavouritesHint") || Sees("noReadingsHint"));
    for (const char* card : {kWaltz, "Offline1", kGales}) {
        const std::string title = TextOf(card + std::string("/m_title"));
        OpenBook(card);
        // Opening a card on this page must show the details of that same book.
        EXPECT_EQ(TextOf("m_bookTitleText"), title);
        Tap("adMyFavouriteBtn");
        EXPECT_TRUE(Sees("removedToast"));
        Tap("closeDetailsBtn");
    }
    EXPECT_THAT(row("m_myFavouriteRect"), IsEmpty());
    EXPECT_TRUE(Sees("noFavouritesHint"));
    // The stored entry has to be emptied too, or the favourite would be back in the next run.
    EXPECT_EQ(Preferences::GetString("MY_FAVOURITE_READ_1"), "");
}

TEST_F(LibraryPlayTest, ATicketThatIsNotConfirmedStartsNothingAndOnlyOurServerSaysThereAreTooFew) {
    GoHome();
    OpenBook(kGales);
    // None of these replies is a clear refusal by the game's server, so the reader must be told
    // that the wallet was not reached, not that tickets are lacking.
    std::vector<Server::Reply> silences = RepliesThatRefuseNoChange();
    silences.push_back({.status = 503});
    for (const Server::Reply& reply : silences) {
        SCOPED_TRACE(reply.status);
        Requests().Answer(kSpend, reply);
        Tap("playButton");
        ExpectNotice(kTicketUnheard);
        // Takes this reply's rule away, so that the next round meets its own.
        Requests().Clear();
    }
    // A book whose ticket was not confirmed must not count as begun.
    EXPECT_EQ(Preferences::GetString("LAST_READING_1"), "");

    // The phone still counts six tickets, but the server's word is what the reader is shown.
    Requests().Answer(kSpend, Server::RefusalReply({Server::kConflict}));
    Tap("playButton");
    Tap("closeNoTicketBtn");
    StepUntil([&] { return CanTap("closeOfferBtn"); }, "the offer");
    Tap("closeOfferBtn");
    Requests().Clear();
    Play();
    // The one play that went through is the one that was paid for. The attempts before it took
    // nothing.
    EXPECT_EQ(Tickets(), 5);
}

TEST_F(LibraryPlayTest, ATicketWithoutAnAnswerEndsUnheardAfterItsTimeAndALateReplyChangesNothing) {
    GoHome();
    OpenBook(kGales);
    // Spends made before the tap are counted first, so that the checks below see those of the tap
    // alone.
    const std::size_t spends = Requests().Count(kSpend);
    Requests().Hold(kSpend);
    Tap("playButton");
    // The deadline is counted from the tap, so the time has to be noted before any step is run.
    const double tapped = Clock::RealTime();
    // A second before the deadline the reader still sees that the game is waiting, and cannot tap
    // Play again.
    StepSeconds(Account::AccountHandler::kPaymentSeconds - 1);
    EXPECT_TRUE(SeesText("Reaching your wallet"));
    EXPECT_FALSE(CanTap("playButton"));
    AwaitAfter(
        tapped, Account::AccountHandler::kPaymentSeconds, [&] { return CanTap("noticeOkBtn"); }, "the notice");
    EXPECT_EQ(Requests().Count(kSpend), spends + 1) << "nothing but the deadline ends the attempt on its way";
    ExpectNotice(kTicketUnheard);
    StepSeconds(0.5);
    EXPECT_FALSE(SeesText("Reaching your wallet"));
    // Lets go of the held request, which reaches the server long after the game has given up on
    // it.
    Requests().Clear();
    StepSeconds(2);
    EXPECT_EQ(Requests().Count(kSpend), spends + 1) << "no attempt after the deadline";
    // The late copy spent it, and the fetch after the unheard spend shows so without a tap.
    EXPECT_EQ(TextOf("m_ticketLabel"), "5");

    // The ticket is already gone at the server, and the second tap must settle that same payment,
    // not make another.
    Play();
    EXPECT_EQ(Tickets(), 5) << "charged once in all";
}

TEST_F(LibraryPlayTest, ALastTicketWhoseRepliesWereAllLostStillOpensItsChapter) {
    GoHome();
    // Six tickets less five leaves the last one, so a second charge could not be met.
    Account::AccountHandler::Instance()->ModifyTickets(-5);
    StepUntil([&] { return TextOf("m_ticketLabel") == "1"; }, "one ticket to be left");
    OpenBook(kGales);
    // The server carries out the spend, and only the answers are lost: the wallet is empty while
    // the reader is told that it was not reached.
    Requests().Fail(kSpend, Fault::LoseReply);
    Tap("playButton");
    ExpectNotice(kTicketUnheard);
    ASSERT_EQ(Tickets(), 0);

    Requests().Clear();
    Relaunch();
    OpenBook(kGales);
    // Opens with no ticket left, since the spend that was made is still owed its chapter.
    Play();
    FinishChapter();
    Tap("closeOtherGamesBtn");
    Tap("claimBtn");
    // From none to two by the daily reward, and the next chapter then takes one of them.
    StepUntil([&] { return TextOf("m_ticketLabel") == "2"; }, "the daily reward");
    Play();
    EXPECT_EQ(Tickets(), 1) << "The next chapter is paid for anew";
}

TEST_F(LibraryPlayTest, ALoginThatSucceedsLateFillsTheCountersAndThePlayersId) {
    GoHome();
    Preferences::SetInt("ISFIRSTPLAY", 1);
    // The failure is set between the end of the old run and the start of the new one, so that the
    // very first login meets it.
    PrepareRelaunch();
    Requests().Fail("/users", Fault::Refuse);
    GoHome();
    ASSERT_FALSE(Account::AccountHandler::Instance()->user);

    Requests().Clear();
    // The network is gone just for this tap, which brings up the retry dialog. Its button then
    // leads to the login that had failed.
    Application::SetNetworkReachable(false);
    Tap("m_bookmarkBtn");
    Application::SetNetworkReachable(true);
    Tap("InternetManager.ButtonRetry");
    // 120 is the guest's coins. Their showing up means that the wallet was fetched after the late
    // login.
    StepUntil([&] { return SeesText("120"); }, "the wallet");
    EXPECT_EQ(TextOf("m_gemLabel"), "80");
    Tap("settingsBtn");
    EXPECT_EQ(TextOf("m_userId"), Account::AccountHandler::Instance()->user->_id);
}

TEST_F(LibraryPlayTest, APlayerWhomTheServerNoLongerKnowsPlaysOnAsANewGuest) {
    GoHome();
    const std::string refused = Account::AccountHandler::Instance()->user->_id;
    // The stored identity is exchanged between two runs, when no game is running to overwrite it.
    PrepareRelaunch();
    // The server has lost the account, or the game is pointed at a server that never had it.
    const std::string token = Account::StoredIdentity::Token();
    // The token is kept under a name made from the player's id, so it is read under the old id
    // first and stored again under the new one. The server is then asked for a player whom it does
    // not know.
    Preferences::SetString("PLAYER_ID", "6761ffffffffffff");
    ProtectedStorage::Set(Account::StoredIdentity::TokenName("6761ffffffffffff"), token);
    GoHome();
    // It starts as a new phone's guest does.
    StepUntil([&] { return TextOf("m_gemLabel") == "80"; }, "a new guest's wallet");
    const std::string guest = Account::AccountHandler::Instance()->user->_id;
    EXPECT_NE(guest, refused);
    // The new guest's id must replace the stored one, or the next run would be refused again.
    EXPECT_EQ(Preferences::GetString("PLAYER_ID"), guest);
    OpenBook(kGales);
    Play();
    EXPECT_EQ(Tickets(), 5);

    Relaunch();
    EXPECT_EQ(Account::AccountHandler::Instance()->user->_id, guest);
}

TEST_F(LibraryPlayTest, TheHubsPopupsDoNotFollowIntoAChapter) {
    GoHome();
    OpenBook(kGales);
    Tap("playButton");
    // Both pop-ups are asked for after the tap on Play and before the chapter is there, when the
    // home screen is about to go.
    Library::UIPopupInHouseAd::instance->EnableContainer(true);
    Library::UIPopupInHouseAd::OfferDailyReward();
    AwaitScreen(App::kChapterScreen);
    EXPECT_FALSE(Sees("closeOtherGamesBtn") || Sees("claimBtn"));

    LeaveChapter();
    // Back on the home screen they can be used again, the offer of other games first and the daily
    // reward after it.
    Tap("m_OGBtn");
    Tap("closeOtherGamesBtn");
    Tap("claimBtn");
}

TEST_F(LibraryPlayTest, NoTicketIsSpentBeforeTheStoryIsKnown) {
    GoHome();
    // The story is looked up before the ticket is spent, so a failure here must cost nothing.
    Requests().Fail("/stories", Fault::Refuse);
    OpenBook(kGales);
    Tap("playButton");
    ExpectNotice("no ticket was used");

    Requests().Clear();
    Requests().Hold("/stories");
    Tap("playButton");
    StepSeconds(0.5);
    // The lookup is still held, and all six tickets are there. Letting it go below starts the
    // chapter, and only then is one taken.
    EXPECT_EQ(Tickets(), 6);
    Requests().Clear();
    AwaitScreen(App::kChapterScreen);
    EXPECT_EQ(Tickets(), 5);
}

TEST_F(LibraryPlayTest, PlayWithoutAPlayerLogsInAgain) {
    // Set before the launch, so that the home screen comes up without a player.
    Requests().Fail("/users", Fault::Refuse);
    LaunchToHome();
    OpenBook(kGales);
    Tap("playButton");
    ExpectNotice("couldn't sign you in");
    Requests().Clear();
    // The same button signs the player in now that the server answers, and goes on to the chapter
    // without a second tap.
    Play();
    EXPECT_EQ(Tickets(), 5);
    LeaveChapter();
    EXPECT_EQ(TextOf("m_coinLabel"), "120") << "The wallet's fetch had failed for want of a player";
}

TEST_F(LibraryPlayTest, PlayWithoutANetworkStopsUntilTheHomeScreenIsLoadedAgain) {
    GoHome();
    OpenBook("offlineBook1");
    Application::SetNetworkReachable(false);
    Tap("playButton");
    // The network is back before the retry, so the retry succeeds and loads the home screen anew,
    // which closes the details.
    Application::SetNetworkReachable(true);
    Tap("InternetManager.ButtonRetry");
    StepUntil([&] { return !Sees("playButton"); }, "the details to go");
    // The play that was stopped has taken no ticket, and is not taken up again by itself.
    EXPECT_EQ(Tickets(), 6);
    OpenBook("offlineBook1");
    EXPECT_FALSE(Sees("bookDescText") || Sees("firstChapterTitle")) << "a built-in book has no text of its own there";
    Play();
}

TEST_F(LibraryPlayTest, ASlowBookNeverTakesThePlaceOfTheOneBeingPlayed) {
    GoHome();
    // The first book's chapters stay on their way while the second book is opened and played.
    Requests().Hold("/chapters");
    Tap(kWaltz);
    OpenBook("offlineBook1");
    Tap("playButton");
    // Lets the late answer in while the chapter is loading, the moment at which it could put the
    // wrong book in place.
    Requests().Clear();
    AwaitScreen(App::kChapterScreen);
    EXPECT_EQ(App::SystemController::instance->bookID, "Offline1");
    EXPECT_FALSE(Sees("playButton"));
}

TEST_F(LibraryPlayTest, TheQuickStartCardOffersItsChaptersNewestStoryForFree) {
    // The stored text is the book's id and the chapter's number with an underscore between them.
    Preferences::SetString("LAST_READING", kGales + std::string("_2"));
    // The chapter has two stories, and the one with the later id has to be picked.
    Requests().Answer("/chapters/2/stories", {.body = R"([{"_id": "000000000000000000000001", "name": "Old"},
        {"_id": "65e70940000000000000000f", "url": ")" +
                                                      Game().LocalServer()->Url() + R"(/scripts/new.json"}])"});
    GoHome();
    EXPECT_THAT(TextOf("m_chapterTitle"), testing::StartsWith("#2 "));
    Tap("quickStartBtn");
    StepUntil([&] { return CanTap("StoryRow"); }, "the story");
    EXPECT_EQ(TextOf("m_storyId"), "65e70940000000000000000f");
    // The reply holds no date, so the one shown is taken from the story's id. Its first eight
    // hexadecimal digits are a time in seconds.
    EXPECT_EQ(TextOf("StoryDate"), "\n5 Mar 2024 Tuesday");
    // The hour depends on the machine's time zone, so the pattern leaves it open, and the minutes
    // too.
    EXPECT_THAT(TextOf("m_time"), testing::MatchesRegex("1?[0-9]:[0-9]{2}:00 [AP]M"));
    EXPECT_FALSE(SeesText("Old"));

    Tap("StoryRow");
    AwaitScreen(App::kChapterScreen);
    EXPECT_EQ(App::SystemController::instance->chapterID, 2);
    EXPECT_EQ(Requests().Count("/scripts/new.json"), 1);
    // All six tickets are left, because this way into a chapter is free.
    EXPECT_EQ(Tickets(), 6);
}

/// The quick-start card leads to a chapter, whatever its chapter list gave it.
class QuickStartTest : public LibraryPlayTest {
protected:
    // Checks the number twice, on the card's list and in the controller once the chapter runs,
    // since the title alone would not show what was started.
    void ExpectToLeadTo(int chapter) {
        Tap("quickStartBtn");
        StepUntil([&] { return CanTap("StoryRow"); }, "the story");
        EXPECT_THAT(TextOf("m_chapterTitle"), testing::StartsWith("#" + std::to_string(chapter) + " "));
        Tap("StoryRow");
        AwaitScreen(App::kChapterScreen);
        EXPECT_EQ(App::SystemController::instance->chapterID, chapter);
    }
};

TEST_F(QuickStartTest, AStoredChapterPastTheBooksEndLeadsToItsLastChapter) {
    // Chapter 9 of a book of three is taken for chapter 3.
    Preferences::SetString("LAST_READING", kGales + std::string("_9"));
    GoHome();
    ExpectToLeadTo(3);
}

TEST_F(QuickStartTest, AChapterListThatDidNotComeIsAskedForAgainByTheTap) {
    Preferences::SetString("LAST_READING", kGales + std::string("_2"));
    const std::string chapters = "GET /books/" + std::string(kGales) + "/chapters";
    Requests().Fail(chapters, Fault::LoseReply);
    GoHome();
    // All three attempts were made and lost while the home screen loaded, so the card has no
    // chapters to go by.
    EXPECT_EQ(Requests().Count(chapters), 3);
    Requests().Clear();
    // With the fault gone, the tap itself has to fetch the list before it can lead anywhere.
    ExpectToLeadTo(2);
}

}  // namespace
}  // namespace Tandrel
