#include <algorithm>

#include "core/app/PreferenceKeys.h"
#include "engine/io/Preferences.h"
#include "shop/store/PreferenceKeys.h"
#include "support/LogSyncs.h"
#include "support/ShopTest.h"

namespace Tandrel::Store {
namespace {

/// Written by the test, so that a frame's save has something to write.
constexpr auto kFrameMark = "FrameMark";

enum class Change { Exchange, Undo };

struct Case {
    Change change;
    /// Whether the game dies after a frame's save has written over the last checked save that the disk could not sync,
    /// or right after that checked save, whose commit the next launch then finds whole in the log.
    bool isWrittenOver;
};

/// Made before the game, so that each of its databases goes through it, and gone after the game.
struct WithItsOwnDisk {
    LogSyncs disk;
};

/// A change of the wallet whose answer comes while the disk refuses every sync, so that each checked save fails and
/// each frame's save goes on; then the game dies, and is launched again on a disk that works.
class RefusedSyncsTest : protected WithItsOwnDisk, public ShopTest, public testing::WithParamInterface<Case> {
protected:
    /// Until its spend is held at the server, which has made it; gives what the server's wallet ends with.
    Wallet SendExchange() {
        Arrive();
        Preferences::SetInt(App::Keys::kIsFirstPlay, 1);
        const Wallet before = ServerWallet();
        Tap("m_coinBtn");
        m_server->Hold(kCoinSpend);
        Tap("exchangeSingleBtn");
        StepUntil([&] { return m_server->Count(kCoinSpend) == 1; }, "the exchange");
        return before + Wallet{1, 0, -40};
    }

    /// A paid option whose spend was made and went unheard, then the free one, until the undo's repeat is held at the
    /// server, which has made it.
    Wallet SendUndo() {
        Play(R"(
            @tag    | top
            @choice | creates a1 20 Paid
            @choice | creates a2 0 Free
            @choice | shows
        )");
        StepUntil([&] { return CanTap("buyBtn"); }, "the offer");
        const Wallet before = ServerWallet();
        m_server->Fail(kGemSpend, Fault::LoseReply);
        Choose("Paid");
        DismissNotice("hear back from your wallet");
        m_server->Clear();
        const std::size_t spends = m_server->Count(kGemSpend);
        m_server->Hold(kGemSpend);
        Choose("Free");
        StepUntil([&] { return m_server->Count(kGemSpend) == spends + 1; }, "the undo's repeat");
        return before;
    }

    static bool IsAnyInDoubt() {
        return std::ranges::any_of(Preferences::All(), [](const auto& entry) {
            return entry.first.starts_with(App::Keys::PaymentInDoubt(""));
        });
    }
};

TEST_P(RefusedSyncsTest, WhatTheServerMadeWhileTheDiskRefusedSyncsIsGivenOnceAfterADeath) {
    const Wallet expected = GetParam().change == Change::Exchange ? SendExchange() : SendUndo();
    disk.Set(LogSyncs::Disk::RefusingSyncs);
    m_server->Clear();
    StepUntil([&] { return disk.IsLogEndUnsynced(); }, "a checked save that the disk refuses");
    Preferences::SetInt(kFrameMark, 1);
    StepSeconds(2);
    EXPECT_EQ(m_server->Count(kGemCredit), 0U) << "nothing is sent while its record is not on the disk";
    if (GetParam().isWrittenOver) {
        Preferences::SetInt(kFrameMark, 2);
        Step();
        ASSERT_FALSE(disk.IsLogEndUnsynced());
    } else {
        StepUntil([&] { return disk.IsLogEndUnsynced(); }, "a frame that ends with a refused checked save");
    }
    disk.Set(LogSyncs::Disk::Gone);

    Relaunch();
    EXPECT_EQ(Preferences::GetInt(kFrameMark), GetParam().isWrittenOver ? 2 : 1) << "the frames' saves went on";
    // Time for what is under way to land, and more for a busy machine.
    StepSeconds(3);
    for (int looks = 0; looks < 20 && (ServerWallet() != expected || IsAnyInDoubt()); ++looks) Step();
    EXPECT_EQ(ServerWallet(), expected);
    EXPECT_FALSE(IsAnyInDoubt());
    EXPECT_FALSE(Preferences::HasKey(Keys::kOwedCredits));
    const auto spend = GetParam().change == Change::Exchange ? kCoinSpend : kGemSpend;
    EXPECT_EQ(m_server->Count(spend) > 0, GetParam().isWrittenOver)
        << "the change is repeated only when still in doubt";
}

std::string NameOf(const Case& tried) {
    return std::string(tried.change == Change::Exchange ? "Exchange" : "Undo") +
           (tried.isWrittenOver ? "WrittenOver" : "FoundInTheLog");
}

void PrintTo(const Case& tried, std::ostream* stream) {
    *stream << NameOf(tried);
}

INSTANTIATE_TEST_SUITE_P(Shop, RefusedSyncsTest,
                         testing::Values(Case{Change::Exchange, false}, Case{Change::Exchange, true},
                                         Case{Change::Undo, false}, Case{Change::Undo, true}),
                         [](const testing::TestParamInfo<Case>& info) { return NameOf(info.param); });

}  // namespace
}  // namespace Tandrel::Store
