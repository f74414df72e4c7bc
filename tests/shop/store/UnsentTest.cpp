/*
 * Checks on five screens that a tap whose change cannot be sent charges nothing and says so. A
 * table row gives each screen its script, the functions that reach and tap the offer, and the
 * request that would charge; one test body runs these steps on the row its parameter picks. The
 * first half blocks the change in two ways and compares the server's spend count and the in-doubt
 * keys in Preferences with those from before. The second half loses a reply first, after which the
 * notice may no longer promise that nothing was charged.
 */
#include <functional>
#include <memory>
#include <optional>
#include <set>

#include "core/account/AccountHandler.h"
#include "core/app/PreferenceKeys.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Wait.h"
#include "support/PreferencesLock.h"
#include "support/ShopTest.h"

namespace Tandrel::Store {
namespace {

using Account::AccountHandler;

// Matched as part of the notice, for its presence in the first half of the test and its absence in
// the second. If the notice is reworded and this is not, the checks for absence pass without
// proving anything.
constexpr auto kUnsent = "so nothing was charged";

constexpr auto kWardrobe = R"(
    @clothes | creates plain /Gown 1 0 Plain&
    @clothes | creates gala /Gown 4 15 Gown&
    @clothes | shows
    @Clothes | plain
    Player   | Plain it is.
    @Clothes | gala
    Player   | Gala it is.)";

// Declared early because Screen holds functions that take the fixture, while the fixture is
// defined after it.
class UnsentTest;

/// A screen that charges for a tap: how to come to it from the home, and the tap.
struct Screen {
    const char* name;
    // Left empty for a screen that is reached from the home without a book; no book is written
    // then.
    std::string script;
    std::function<void(UnsentTest&)> open;
    // Must stay ahead of tapAgain, whose default copies it. A row without a last entry, such as
    // Ticket, repeats this tap.
    std::function<void(UnsentTest&)> tap;
    const char* spend;
    /// A tap that asks for the same thing as the last one, which the exchange's single tap never does.
    std::function<void(UnsentTest&)> tapAgain = tap;
};

/// Each screen, straight from the server and over a slow link.
class UnsentTest : public ShopTest, public testing::WithParamInterface<std::tuple<int, bool>> {
public:
    UnsentTest() : ShopTest(Link(std::get<1>(GetParam()))) {}

    using ShopTest::Choose;
    using ShopTest::OpenChapter;
    using ShopTest::StepUntil;
    using ShopTest::Tap;
    bool CanTapIt(std::string_view target) { return CanTap(target); }

protected:
    /// Waits for a notice, and closes it after giving its text.
    std::string CloseNotice() {
        StepUntil([&] { return CanTap("noticeOkBtn"); }, "a notice");
        const std::string text = TextOf("noticeText");
        Tap("noticeOkBtn");
        return text;
    }

    // Gathers the keys themselves and not their number, so that one key replaced by another also
    // shows as a difference.
    static std::set<std::string> Doubts() {
        std::set<std::string> doubts;
        for (const auto& [key, value] : Preferences::All()) {
            if (key.starts_with(App::Keys::PaymentInDoubt(""))) doubts.insert(key);
        }
        return doubts;
    }
};

// The chat hides its choices until the input field is tapped, so that button needs one more step.
// The name is compared as a string_view because comparing two const char pointers would compare
// addresses.
void OpenOffer(UnsentTest& test, const char* button) {
    test.OpenChapter();
    if (std::string_view(button) == "choiceBtn") test.Tap("m_inputfieldButton");
    test.StepUntil([&] { return test.CanTapIt(button); }, "the offer");
}

// The first test parameter is an index into this table, so a new row is run only when the range at
// the end of the file grows with it.
const Screen kScreens[] = {
    {"Option", "@tag | top" + kPaidOrFree, [](UnsentTest& test) { OpenOffer(test, "buyBtn"); },
     [](UnsentTest& test) { test.Choose("Paid"); }, "gems?action=spend"},
    {"Chat", "@messenger | texts Ben" + kPaidOrFree, [](UnsentTest& test) { OpenOffer(test, "choiceBtn"); },
     [](UnsentTest& test) { test.Choose("Paid"); }, "gems?action=spend"},
    {"Style", kWardrobe,
     [](UnsentTest& test) {
         test.OpenChapter();
         test.Tap("m_selRightStyleBtn");
     },
     [](UnsentTest& test) { test.Tap("buyBtn"); }, "gems?action=spend"},
    {"Ticket", "", [](UnsentTest& test) { test.Tap("offlineBook1"); }, [](UnsentTest& test) { test.Tap("playButton"); },
     "tickets?action=spend"},
    {"Exchange", "", [](UnsentTest& test) { test.Tap("m_coinBtn"); },
     [](UnsentTest& test) { test.Tap("exchangeSingleBtn"); }, "coins?action=spend",
     [](UnsentTest& test) { test.Tap("exchangeAllBtn"); }},
};

// Works only while a parameterised test is running, since GetParam has no value outside one.
const Screen& TheScreen() {
    return kScreens[std::get<0>(UnsentTest::GetParam())];
}

/// Stands for a repeat of an earlier change that gets no answer while it lives.
Task<> Repeat(std::shared_ptr<const bool> isAnswered) {
    // The flag is shared and captured by value, so the wait can still read it after the scope that
    // made it has ended.
    co_await Until([isAnswered] { return *isAnswered; });
}

TEST_P(UnsentTest, ATapWhoseChangeIsNeverSentChargesNothingAndSaysSo) {
    const Screen& screen = TheScreen();
    if (!screen.script.empty()) WriteBook(screen.script);
    Arrive();
    Preferences::SetInt("ISFIRSTPLAY", 1);
    screen.open(*this);
    // Both baselines are taken once the screen is open, so that requests made on the way there are
    // not blamed on the tap.
    const std::size_t spends = m_server->Count(screen.spend);
    const std::set<std::string> doubts = Doubts();

    for (const bool isKeyRefused : {true, false}) {
        SCOPED_TRACE(isKeyRefused ? "the disk refuses the key" : "the tap waits behind a repeat");
        const auto isAnswered = std::make_shared<bool>(false);
        {
            // The lock lives until the end of this block, so the folder can be written again
            // before the checks and before the second pass.
            std::optional<PreferencesLock> lock;
            if (isKeyRefused) lock.emplace(m_dataFolder.Path());
            // The hold has to be in place before the tap, or the tap's change would go out at
            // once.
            if (!isKeyRefused) AccountHandler::Instance()->HoldPaymentsUntil(Repeat(isAnswered));
            screen.tap(*this);
            const double tapped = Clock::RealTime();
            // Only the held tap has to wait out kPaymentSeconds; with a refused key the notice is
            // looked for straight away.
            if (!isKeyRefused) {
                AwaitAfter(
                    tapped, AccountHandler::kPaymentSeconds, [&] { return SeesText(kUnsent); }, "the notice");
            }
            DismissNotice(kUnsent);
            *isAnswered = true;
        }
        // Both passes are held to the one baseline from before the loop, so the first may leave
        // nothing that the second would hide.
        EXPECT_EQ(m_server->Count(screen.spend), spends);
        EXPECT_EQ(Doubts(), doubts);
        ExpectChange({});
    }

    // A tap that sends nothing for a change that went unheard may still have been charged by that change.
    m_server->Fail(screen.spend, Fault::LoseReply);
    screen.tapAgain(*this);
    EXPECT_THAT(CloseNotice(), testing::Not(testing::HasSubstr(kUnsent)));
    m_server->Clear();
    // The new baseline: the held tap must leave it as it is, and the last tap must raise it.
    const std::size_t sent = m_server->Count(screen.spend);
    const auto isAnswered = std::make_shared<bool>(false);
    AccountHandler::Instance()->HoldPaymentsUntil(Repeat(isAnswered));
    screen.tapAgain(*this);
    const double tapped = Clock::RealTime();
    // Waits for the button and not for the text, because the wording is what is about to be
    // checked.
    AwaitAfter(
        tapped, AccountHandler::kPaymentSeconds, [&] { return CanTap("noticeOkBtn"); }, "the notice");
    EXPECT_THAT(CloseNotice(), testing::Not(testing::HasSubstr(kUnsent)));
    *isAnswered = true;
    EXPECT_EQ(m_server->Count(screen.spend), sent);

    // Nothing stands in the way of the next tap.
    screen.tapAgain(*this);
    StepUntil([&] { return m_server->Count(screen.spend) > sent; }, "the next tap's change");
}

// The range leaves out its end, so it gives rows 0 to 4, and with both links that makes ten tests.
INSTANTIATE_TEST_SUITE_P(Screens, UnsentTest, testing::Combine(testing::Range(0, 5), testing::Bool()),
                         [](const auto& info) {
                             // Row 0 becomes OptionDirect or OptionOverALink. GoogleTest needs
                             // unique names of plain letters, digits and underscores.
                             return std::string(kScreens[std::get<0>(info.param)].name) +
                                    (std::get<1>(info.param) ? "OverALink" : "Direct");
                         });

}  // namespace
}  // namespace Tandrel::Store
