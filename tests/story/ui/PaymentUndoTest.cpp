/*
 * Plays a paid option whose payment goes unanswered, takes another one instead, and checks what
 * becomes of the gems in the server's wallet and in the game's own count. The first suite runs
 * that path in three windows, under two faults, with and without a link in the driver's options.
 * The second stays with the choice window and looks at the undo itself: the spend repeated under
 * its old key, the refund, and what the preferences hold meanwhile. Faults are set before a tap
 * and cleared after the notice, so that order decides which requests they hit.
 */
#include <set>

#include "core/account/AccountHandler.h"
#include "core/app/PreferenceKeys.h"
#include "engine/io/Preferences.h"
#include "shop/store/PreferenceKeys.h"
#include "support/ShopTest.h"

namespace Tandrel {
namespace {

constexpr std::string_view kSpend = "gems?action=spend";
constexpr std::string_view kUnheard = "hear back from your wallet";

// `NameOf` uses these values as indexes into its array of names, so the two must keep the same
// order.
enum class Window { Choice, Chat, Style };

struct Case {
    Window window;
    /// How the first copy of the paid option's spend fares: `LoseReply` makes it and loses the reply, and an error page
    /// stands for one that never reached the server.
    Fault firstCopy;
    bool isOverALink;
};

// The paid look is created first and is on show when the window opens; one tap to the right
// reaches the free one. The `ends` row keeps the paid branch from running on into "Outside.", so
// that text proves the free branch.
constexpr std::string_view kWardrobe = R"(
    @clothes | creates gala /Gown 4 20 Gown&Grand.
    @clothes | creates plain /Gown 1 0 Plain&It will do.
    @clothes | shows
    @Clothes | gala
    Player   | Inside.
    @story   | ends
    @Clothes | plain
    Player   | Outside.
)";

/// A paid option, answer or style whose payment goes unheard, and then the free one at the same line.
class PaymentUndoTest : public ShopTest, public testing::WithParamInterface<Case> {
protected:
    PaymentUndoTest() : ShopTest(Options()) {}
    // Static because it runs as an argument to the base constructor, when no member exists yet;
    // gtest has set the parameter by then.
    static Drive::Driver::Options Options() {
        Drive::Driver::Options options;
        if (GetParam().isOverALink) options.link.emplace();
        return options;
    }
    Window Where() const { return GetParam().window; }

    void PlayOffer() {
        if (Where() == Window::Style) return Play(kWardrobe);
        Play((Where() == Window::Chat ? "@messenger | texts Ben" : "@tag | top") + kPaidOrFree);
        OpenOffer();
    }
    void OpenOffer() {
        if (Where() == Window::Chat) Tap("m_inputfieldButton");
        StepUntil([&] { return CanTap(Where() == Window::Chat ? "choiceBtn" : "buyBtn"); }, "the offer");
    }
    void TakePaid() { Where() == Window::Style ? Tap("buyBtn") : Choose("Paid"); }
    void TakeFree() {
        if (Where() != Window::Style) return Choose("Free");
        Tap("m_selRightStyleBtn");
        Tap("buyBtn");
    }
};

// With `LoseReply` the server has taken 20 gems and must give them back; with an error page it has
// taken none. Either way the balance has to end at `gems`.
TEST_P(PaymentUndoTest, TakingAnotherOptionGivesBackWhatTheUnheardPaymentTook) {
    PlayOffer();
    const int gems = ServerWallet().gems;
    ASSERT_EQ(Gems(), gems);
    m_server->Fail(std::string(kSpend), GetParam().firstCopy);
    TakePaid();
    DismissNotice(kUnheard);
    m_server->Clear();

    TakeFree();
    StepUntil([&] { return SeesText("Outside."); }, "the other branch");
    // Time for what is under way to land, and more for a busy machine.
    StepSeconds(3);
    for (int looks = 0; looks < 20 && (ServerWallet().gems != gems || Gems() != gems); ++looks) Step();
    EXPECT_EQ(ServerWallet().gems, gems);
    EXPECT_EQ(Gems(), gems);
}

// Gives, for example, "ChatLostOverALink". gtest wants names that are unique in the suite, and the
// three parts together tell all 12 cases apart.
std::string NameOf(const Case& where) {
    const char* windows[] = {"Choice", "Chat", "Style"};
    return std::string(windows[static_cast<int>(where.window)]) +
           (where.firstCopy == Fault::LoseReply ? "Lost" : "NeverArrived") + (where.isOverALink ? "OverALink" : "");
}

void PrintTo(const Case& where, std::ostream* stream) {
    *stream << NameOf(where);
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const Window window : {Window::Choice, Window::Chat, Window::Style}) {
        for (const Fault firstCopy : {Fault::LoseReply, Fault::ErrorPage}) {
            for (const bool isOverALink : {false, true}) cases.push_back({window, firstCopy, isOverALink});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Story, PaymentUndoTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return NameOf(info.param); });

/// The choice window, with a paid option whose spend the server made and whose replies were lost.
class UndoneChoiceTest : public ShopTest {
protected:
    void PlayIntoAnUndo(std::string_view moreRows = "") {
        // Cuts the script before its last row, so the free option's marker is followed by
        // `moreRows`, or by the end of the script when there are none.
        Play("@tag | top" + kPaidOrFree.substr(0, kPaidOrFree.rfind("Ben")) + std::string(moreRows));
        StepUntil([&] { return CanTap("buyBtn"); }, "the offer");
        // Taken before the spend: the server makes that one although the reply is lost, so its
        // wallet stands at `m_gems - 20` when this returns.
        m_gems = ServerWallet().gems;
        m_server->Fail(std::string(kSpend), Fault::LoseReply);
        Choose("Paid");
        DismissNotice(kUnheard);
        m_server->Clear();
    }
    static bool IsAnyInDoubt() {
        return std::ranges::any_of(Preferences::All(), [](const auto& entry) {
            return entry.first.starts_with(App::Keys::PaymentInDoubt(""));
        });
    }
    /// Gives what is under way the time to land.
    void Land() {
        StepSeconds(3);
        for (int looks = 0; looks < 20 && IsAnyInDoubt(); ++looks) Step();
    }

    int m_gems = 0;
};

TEST_F(UndoneChoiceTest, APaidTapWaitsBehindTheUndoAndTheUndoneOptionIsThenANewPayment) {
    PlayIntoAnUndo(R"(
        @choice | creates a1 20 Paid
        @choice | shows
    )");
    const std::string firstKey = m_server->Requests(kSpend).back().idempotencyKey;
    const std::size_t spends = m_server->Count(kSpend);
    m_server->Hold(std::string(kSpend));
    Choose("Free");
    StepUntil([&] { return m_server->Count(kSpend) == spends + 1; }, "the undo's repeat");
    EXPECT_EQ(m_server->Requests(kSpend).back().idempotencyKey, firstKey);

    Choose("Paid");
    StepSeconds(2);
    EXPECT_EQ(m_server->Count(kSpend), spends + 1) << "the tap waits for the undo";
    m_server->Clear();
    // The same marker comes first in the script, so the branch is the first one's.
    AwaitLine("Inside.");
    // One more than the undo's repeat: the new payment, which needs a key of its own or it would
    // pass for the old one.
    EXPECT_EQ(m_server->Count(kSpend), spends + 2);
    EXPECT_NE(m_server->Requests(kSpend).back().idempotencyKey, firstKey);
    Land();
    EXPECT_EQ(ServerWallet().gems, m_gems - 20) << "given back once and paid again once";
    EXPECT_FALSE(IsAnyInDoubt());
}

TEST_F(UndoneChoiceTest, AnUndoWhoseRepeatGoesUnheardIsRepeatedAtTheWalletsNextAnswer) {
    PlayIntoAnUndo();
    const std::size_t spends = m_server->Count(kSpend);
    m_server->Fail(std::string(kSpend), Fault::LoseReply);
    Choose("Free");
    // All three attempts of the repeat lose their replies, so the payment stays in doubt. They
    // carry a key that the server has already charged, which leaves the wallet 20 down and not 40.
    StepUntil([&] { return m_server->Count(kSpend) == spends + 3; }, "the undo's repeat");
    StepSeconds(1);
    EXPECT_TRUE(IsAnyInDoubt());
    EXPECT_EQ(ServerWallet().gems, m_gems - 20);

    m_server->Clear();
    // This fetch brings the wallet's next answer. The task is kept in a local so that it lives
    // until `Land` is done.
    const Task<> fetch = Account::AccountHandler::Instance()->FetchGems();
    Land();
    EXPECT_FALSE(IsAnyInDoubt());
    EXPECT_EQ(ServerWallet().gems, m_gems);
    EXPECT_EQ(Gems(), m_gems);
}

TEST_F(UndoneChoiceTest, ARefusedRepeatEndsTheUndoWithNothingToGiveBack) {
    PlayIntoAnUndo();
    // A conflict in answer to the repeat settles the payment: no refund is sent and no credit is
    // noted as owed.
    m_server->Answer(std::string(kSpend), Server::RefusalReply({Server::kConflict}));
    Choose("Free");
    Land();
    EXPECT_FALSE(IsAnyInDoubt());
    EXPECT_EQ(m_server->Count("gems?action=add"), 0U);
    EXPECT_FALSE(Preferences::HasKey(Store::Keys::kOwedCredits));
}

TEST_F(UndoneChoiceTest, ARefundRefusedAtTheCapStaysOwedAndComesWithTheNextLogin) {
    PlayIntoAnUndo();
    m_server->Answer("gems?action=add", Server::RefusalReply({Server::kConflict}));
    Choose("Free");
    Land();
    EXPECT_FALSE(IsAnyInDoubt());
    std::set<std::string> refunds;
    // A set of keys counts refunds, not requests: one refund sent again under the same key adds
    // nothing.
    for (const Server::Request& request : m_server->Requests("gems?action=add")) refunds.insert(request.idempotencyKey);
    // Sent when the undo is answered, and perhaps once more by the try that the lost spend began; no more than that.
    EXPECT_GE(refunds.size(), 1U);
    EXPECT_LE(refunds.size(), 2U);
    EXPECT_TRUE(Preferences::HasKey(Store::Keys::kOwedCredits));
    EXPECT_EQ(ServerWallet().gems, m_gems - 20);

    m_server->Clear();
    Relaunch();
    StepSeconds(3);
    EXPECT_EQ(ServerWallet().gems, m_gems);
    EXPECT_FALSE(Preferences::HasKey(Store::Keys::kOwedCredits));
}

}  // namespace
}  // namespace Tandrel
