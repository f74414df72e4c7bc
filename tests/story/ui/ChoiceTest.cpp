/*
 * Checks what happens when a reader picks an option: the payment, the branch that opens, and
 * several ways in which a payment can fail or stay unanswered. OfferTest runs the same script in
 * the choice window and in a chat, directly and over a slow link. Its Interceptor holds, fails or
 * answers the spend request, and Clear lets requests through again. Many of the tests hold to one
 * rule: an option costs its price once in all, however many attempts were made. Two smaller groups
 * cover the figure that makes way for the options and the pace of a chat.
 */
#include "core/account/AccountHandler.h"
#include "core/app/PreferenceKeys.h"
#include "core/app/ScreenIndex.h"
#include "drive/SlowLink.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Clock.h"
#include "support/ChapterTest.h"
#include "support/Interceptor.h"
#include "support/PreferencesLock.h"
#include "support/StageTest.h"

namespace Tandrel {
namespace {

using testing::ElementsAre;

constexpr std::string_view kSpend = "gems?action=spend";
constexpr std::string_view kUnheard = "hear back from your wallet";
constexpr std::string_view kUnsent = "so nothing was charged";
constexpr double kPaymentSeconds = Account::AccountHandler::kPaymentSeconds;

const std::string kOffer = R"(
    @choice | creates a1 20 Paid
    @choice | creates a2 0 Free
    @choice | shows
    @Choice | a1
    @choice | creates b1 0 Inner
    @choice | creates lost1 0 Lost
    @choice | shows
    @Choice | b1
    Ben     | Inside.
    @story  | ends
    @Choice | a2
    Ben     | Outside.
)";

struct Where {
    bool isChat;
    bool isOverALink;
};

/// The same offers in the choice window, and as the answers of a chat, straight from the server or over a slow link.
class OfferTest : public ChapterTest, public testing::WithParamInterface<Where> {
protected:
    OfferTest() : ChapterTest(Options()) {}
    // Static because it runs before the base class exists. GetParam is static too, so the
    // parameter can be read that early.
    static Drive::Driver::Options Options() {
        Drive::Driver::Options options;
        if (GetParam().isOverALink) options.link.emplace();
        return options;
    }
    bool IsChat() const { return GetParam().isChat; }
    std::string KeyOf(const std::string& name) const {
        // Window and chat record purchases under different keys, so a1 bought in one is not bought
        // in the other.
        return m_book.id + (IsChat() ? "/MessageChoice_" : "/Choice_") + name;
    }

    void PlayOffer() {
        Play((IsChat() ? "@messenger | texts Ben" : "@tag | top") + kOffer);
        OpenOffer();
    }
    void OpenOffer() {
        if (IsChat()) Tap("m_inputfieldButton");
        StepUntil([&] { return CanTap(IsChat() ? "choiceBtn" : "buyBtn"); }, "the offer");
    }
    /// Takes the paid option, and expects the server to have charged it once since the wallet held `gems`.
    void ExpectPaidOnceInAll(int gems) {
        Choose("Paid");
        StepUntil([&] { return Line() != 3; }, "the branch");
        // The balance is asked from the server, since the count on the phone may be behind after a
        // lost reply.
        const Task<> fetch = Account::AccountHandler::Instance()->FetchGems();
        StepUntil([&] { return fetch.IsDone(); }, "the balance");
        EXPECT_EQ(Gems(), gems - 20);
    }
    void AwaitText(std::string_view text) {
        StepUntil([&] { return SeesText(text); }, text);
    }

    Interceptor m_requests{*Game().LocalServer()};
};

TEST_P(OfferTest, NothingElseCanBeTappedWhileAPaymentIsOutstanding) {
    PlayOffer();
    const int gems = Gems();
    m_requests.Hold(std::string(kSpend));
    Choose("Paid");
    // Seventeen taps run down the middle of the screen, from 300 to 1900, to hit whatever might
    // still react. The story must stay on 3, and nothing may be recorded as bought yet.
    for (float y = 300; y < 1920; y += 100) Game().TapAt({540, y});
    EXPECT_EQ(Line(), 3);
    EXPECT_FALSE(Preferences::HasKey(KeyOf("a1")));

    m_requests.Clear();
    StepUntil([&] { return Line() != 3; }, "the branch");
    EXPECT_EQ(Gems(), gems - 20);
    EXPECT_EQ(Preferences::GetInt(KeyOf("a1")), 1);
}

TEST_P(OfferTest, ABoughtOptionIsFreeAndItsBranchMayOpenWithAnotherOffer) {
    Preferences::SetInt(KeyOf("a1"), 1);
    PlayOffer();
    const std::size_t spends = m_requests.Count(kSpend);
    EXPECT_TRUE(Sees(IsChat() ? "choicePaidoff" : "gemPaid"));
    Choose("Paid");
    StepSeconds(2);
    EXPECT_FALSE(SeesText("Paid"));
    // The branch opens with an offer of its own. A chat asks for a tap on its field first, so the
    // prompt is expected there only.
    EXPECT_EQ(SeesText("Choose your answer"), IsChat());

    OpenOffer();
    Choose("Inner");
    AwaitText("Inside.");
    EXPECT_EQ(m_requests.Count(kSpend), spends);
}

TEST_P(OfferTest, AnOptionWithoutAMarkerIsLoggedAndTheStoryMovesOn) {
    PlayOffer();
    Choose("Paid");
    OpenOffer();
    Choose("Lost");
    AwaitText("Inside.");
    EXPECT_TRUE(WasLogged("Plot[7]: there is no marker @Choice lost1"));
}

TEST_P(OfferTest, OnlyARefusalSaysNotEnoughGemsAndRepeatedTapsWithoutAnswerPayOnceInAll) {
    PlayOffer();
    const int gems = Gems();
    m_requests.Answer(std::string(kSpend), Server::RefusalReply({Server::kConflict}));
    Choose("Paid");
    StepUntil([&] { return Sees("closeGemsBtn"); }, "the refusal");
    EXPECT_EQ(Sees("closeOfferBtn"), !IsChat()) << "Only the choice window offers the welcome pack";
    EXPECT_FALSE(SeesText(kUnheard));
    DismissRefusal();

    std::vector<std::function<void()>> silences;
    for (const Fault fault : {Fault::LoseReply, Fault::ErrorPage, Fault::CutShort}) {
        silences.push_back([this, fault] { m_requests.Fail(std::string(kSpend), fault); });
    }
    for (const Server::Reply& reply : RepliesThatRefuseNoChange()) {
        // The reply is captured by copy, because the list it comes from is gone once this loop
        // ends, and the functions run later.
        silences.push_back([this, reply] { m_requests.Answer(std::string(kSpend), reply); });
    }
    for (std::size_t silence = 0; silence < silences.size(); ++silence) {
        SCOPED_TRACE(silence);
        // Lifts the silence of the round before. The payment stays in doubt from round to round,
        // so the next tap is a retry of the same payment and not a new purchase.
        m_requests.Clear();
        silences[silence]();
        Choose("Paid");
        DismissNotice(kUnheard);
        EXPECT_FALSE(Sees("closeGemsBtn") || Sees("closeOfferBtn"));
        EXPECT_FALSE(Preferences::HasKey(KeyOf("a1")));
        EXPECT_TRUE(Account::AccountHandler::IsPaymentInDoubt(KeyOf("a1")));
        EXPECT_EQ(Line(), 3);
    }
    m_requests.Clear();
    ExpectPaidOnceInAll(gems);
}

TEST_P(OfferTest, ASpendBeyondTheGemsLastSeenIsKeyedSinceTheServerMayHoldMore) {
    PlayOffer();
    // Read before the phone's count is set to 0, because the last check compares with what the
    // server holds.
    const int gems = Gems();
    // The wallet had gems added elsewhere, which this phone has not heard of.
    Account::AccountHandler::Instance()->user->gems = 0;
    m_requests.Fail(std::string(kSpend), Fault::LoseReply);
    Choose("Paid");
    DismissNotice(kUnheard);
    EXPECT_FALSE(Sees("closeGemsBtn"));

    m_requests.Clear();
    ExpectPaidOnceInAll(gems);
}

TEST_P(OfferTest, APaymentWhoseKeyTheDiskRefusesIsNotSent) {
    PlayOffer();
    const int gems = Gems();
    const std::size_t spends = m_requests.Count(kSpend);
    {
        // The payment's key must be on disk before the request goes out, so a refused write has to
        // stop the request. The lock ends with this block, which lets the payment after it go
        // through.
        const PreferencesLock lock(m_dataFolder.Path());
        Choose("Paid");
        DismissNotice(kUnsent);
        EXPECT_EQ(m_requests.Count(kSpend), spends);
        EXPECT_FALSE(Account::AccountHandler::IsPaymentInDoubt(KeyOf("a1")));
        EXPECT_EQ(Line(), 3);
    }
    ExpectPaidOnceInAll(gems);
}

TEST_P(OfferTest, APaymentWithoutAnAnswerEndsUnheardAfterItsTimeAndALateReplyChangesNothing) {
    PlayOffer();
    const int gems = Gems();
    const auto canTapAnOption = [&] { return CanTap(IsChat() ? "choiceBtn" : "buyBtn"); };
    const std::size_t spends = m_requests.Count(kSpend);
    // Held, the request gets no answer, so the deadline has to end the attempt. One second before
    // it the options are still blocked.
    m_requests.Hold(std::string(kSpend));
    Choose("Paid");
    const double tapped = Clock::RealTime();
    StepSeconds(kPaymentSeconds - 1);
    EXPECT_TRUE(SeesText("Reaching your wallet"));
    EXPECT_FALSE(canTapAnOption());

    AwaitAfter(
        tapped, kPaymentSeconds, [&] { return SeesText(kUnheard); }, "the notice");
    EXPECT_EQ(m_requests.Count(kSpend), spends + 1) << "nothing but the deadline ends the attempt on its way";
    DismissNotice(kUnheard);
    EXPECT_FALSE(SeesText("Reaching your wallet"));
    StepUntil(canTapAnOption, "the options back");
    // The held copy now reaches the server, after the reader was told that nothing was heard. It
    // is charged there, but the story stays on 3 and the payment stays in doubt until the option
    // is tapped again.
    m_requests.Clear();
    StepSeconds(2);
    EXPECT_EQ(m_requests.Count(kSpend), spends + 1) << "no attempt after the deadline";
    // The late copy spent them, and the fetch that follows an unheard payment shows so without a tap.
    StepUntil([&] { return Gems() == gems - 20; }, "the fetch", 3);
    EXPECT_EQ(Line(), 3);
    EXPECT_TRUE(Account::AccountHandler::IsPaymentInDoubt(KeyOf("a1")));

    ExpectPaidOnceInAll(gems);
}

TEST_P(OfferTest, APaymentThatEndsWithAnErrorLeavesTheOptionsUsable) {
    PlayOffer();
    // Without a user no payment can be made. The option that failed stays unrecorded, while the
    // free one is recorded with 1 just like a paid one.
    Account::AccountHandler::Instance()->user = nullptr;
    Choose("Paid");
    DismissNotice(kUnsent);
    Choose("Free");
    AwaitText("Outside.");
    EXPECT_FALSE(Preferences::HasKey(KeyOf("a1")));
    EXPECT_EQ(Preferences::GetInt(KeyOf("a2")), 1);
}

TEST_P(OfferTest, APaymentConfirmedAfterTheReaderHasLeftIsKeptAndMovesNothing) {
    PlayOffer();
    m_requests.Hold(std::string(kSpend));
    Choose("Paid");
    Tap("settingsBtn");
    Tap("backToHomeBtn");
    // The chapter must be gone before the request is released, otherwise the confirmation would
    // reach an offer that is still open.
    StepUntil([&] { return Sees("m_homeBtn"); }, "the chapter to go");
    m_requests.Clear();
    AwaitScreen(App::kHomeScreen);

    EXPECT_EQ(Preferences::GetInt(KeyOf("a1")), 1);
    EXPECT_THAT(ExecutedLines(), ElementsAre(0, 1, 2, 3));
    EXPECT_THAT(Exceptions(), testing::IsEmpty());
}

TEST_P(OfferTest, AnOptionDearerThanTheWalletLeadsToTheChaptersShop) {
    // The raw text is wrapped in std::string because + cannot join two C strings.
    Play((IsChat() ? "@messenger | texts Ben" : "@tag | top") + std::string(R"(
        @choice | creates dear1 500 Dear
        @choice | creates cheap1 0 Cheap
        @choice | shows
        @Choice | dear1
        @story  | ends
        @Choice | cheap1
        @story  | ends
    )"));
    OpenOffer();
    Choose("Dear");
    // The window puts the welcome pack first, which has to be closed before the shop button can be
    // tapped; a chat shows the button at once.
    StepUntil([&] { return CanTap("closeOfferBtn") || CanTap("gemsShopBtn"); }, "the refusal");
    if (CanTap("closeOfferBtn")) Tap("closeOfferBtn");
    Tap("gemsShopBtn");
    StepSeconds(1);
    EXPECT_TRUE(Sees("gameplayShopPage"));
    EXPECT_FALSE(Sees("gemsShopBtn"));
}

TEST_P(OfferTest, ATapAfterComingBackWaitsForThePaymentOnItsWayAndIsChargedNothingMore) {
    PlayOffer();
    const int gems = Gems();
    m_requests.Hold(std::string(kSpend));
    Choose("Paid");
    StepUntil([&] { return m_requests.Count(kSpend) == 1; }, "the payment");
    Tap("settingsBtn");
    Tap("backToHomeBtn");
    AwaitScreen(App::kHomeScreen);
    OpenChapter();
    OpenOffer();
    Choose("Paid");
    // Released only after the second tap, so that this tap comes while the first payment is still
    // on its way. ExpectPaidOnceInAll would not do here, as it waits for the branch right after
    // its own tap.
    m_requests.Clear();
    StepUntil([&] { return Line() != 3; }, "the branch");
    const Task<> fetch = Account::AccountHandler::Instance()->FetchGems();
    StepUntil([&] { return fetch.IsDone(); }, "the balance");
    EXPECT_EQ(Gems(), gems - 20);
}

std::string NameOf(const testing::TestParamInfo<Where>& info) {
    return std::string(info.param.isChat ? "Chat" : "Window") + (info.param.isOverALink ? "OverALink" : "");
}

INSTANTIATE_TEST_SUITE_P(Story, OfferTest, testing::Values(Where{false, false}, Where{true, false}), NameOf);
INSTANTIATE_TEST_SUITE_P(SlowStory, OfferTest, testing::Values(Where{false, true}, Where{true, true}), NameOf);

using ChoiceWindowTest = StageTest;

TEST_F(ChoiceWindowTest, InABuiltInBookTheOptionsComeOnlyOnceTheHeroineHasComeOn) {
    Play(R"(
        @Anna   | enters
        Anna    | Which one?
        @choice | creates a1 0 This one
        @choice | creates a2 0 That one
        @choice | shows
        @Choice | a1
        Anna    | This.
        @Choice | a2
        Anna    | That.
    )",
         BookKind::BuiltIn);
    Read("Which one?");
    for (int frame = 0; Figure("Anna")->IsShown(); ++frame) {
        ASSERT_LT(frame, 60) << "Anna should make way";
        EXPECT_FALSE(Sees("buyBtn"));
        Game().TapAt({540, 1700});
        Step();
    }
    EXPECT_EQ(Line(), 4);
    StepUntil([&] { return CanTap("buyBtn"); }, "the options");
    EXPECT_TRUE(Figure("Player")->IsShown());
    Choose("That one");
    AwaitLine("That.");
}

using ChatTest = ChapterTest;

TEST_F(ChatTest, ATapFinishesAMessageThenAdvancesButNotDuringAHold) {
    Play(R"(
        Narrator    | Before.
        @messenger  | texts UNKNOWN
        Ben         | A message long enough that typing it takes Ben a good two seconds or thereabouts.
        @hold       | 2
        @dialog box | sets to top
        @messenger  | pings
        Player      | Mine.
        @messenger  | ends
        Narrator    | After.
    )");
    Read("Before.");
    StepSeconds(1);
    EXPECT_EQ(TextOf("m_targetNameLabel"), "Unknown Number");
    EXPECT_TRUE(Sees("m_jumpEffects"));
    // One second in, Ben is still typing, so this tap completes the message and leaves the story
    // on 2.
    Tap("m_proceedButton");
    StepSeconds(0.1);
    EXPECT_TRUE(SeesText("thereabouts"));
    EXPECT_FALSE(Sees("m_jumpEffects") || Sees("m_touchToContinue"));
    EXPECT_EQ(Line(), 2);
    StepSeconds(3);
    EXPECT_TRUE(Sees("m_touchToContinue"));

    // The first of the five taps moves on to the hold at 3, and the other four fall into it
    // without effect. After 3 seconds the hold of 2 is over, and the story rests on 4 until the
    // next tap.
    for (int tap = 0; tap < 5; ++tap) Tap("m_proceedButton");
    EXPECT_EQ(Line(), 3);
    StepSeconds(3);
    EXPECT_EQ(Line(), 4);
    Tap("m_proceedButton");
    EXPECT_TRUE(Sees("MessageRight"));

    Game().SetPaused(true);
    EXPECT_EQ(Preferences::GetInt(App::Keys::PlotOfChapter(m_book.id, 1)), 0) << "A chat is resumed from its start";
    Game().SetPaused(false);
    StepSeconds(0.1);
    Tap("m_proceedButton");
    AwaitLine("After.");
    EXPECT_FALSE(Sees("UIPopupMessenger"));
}

TEST_F(ChatTest, AnUnknownContactIsNamedInTheReadersLanguage) {
    Preferences::SetInt("LanguageIndex", 2);
    Play(R"(
        @messenger  | texts unknown
        Ben         | Hola.
        @messenger  | ends
        @phone call | from unknown
        Ben         | ¿Diga?
        @phone call | ends
        Narrator    | Después.
    )");
    StepUntil([&] { return Sees("m_targetNameLabel"); }, "the chat");
    EXPECT_EQ(TextOf("m_targetNameLabel"), "Número desconocido");
    // The condition does part of the work: whenever it is asked and the chat can be tapped, it
    // taps it on, until the call rings.
    const auto ringsAfterTheChat = [&] {
        if (CanTap("m_proceedButton")) Game().Tap("m_proceedButton");
        return CanTap("m_answerButton");
    };
    StepUntil(ringsAfterTheChat, "the call");
    EXPECT_EQ(TextOf("m_targetName"), "Número desconocido");
}

}  // namespace
}  // namespace Tandrel
