#pragma once

#include <optional>
#include <ostream>
#include <string_view>

#include "support/ChapterTest.h"
#include "support/Interceptor.h"

namespace Tandrel {

/// The wallet's changes, as the server's requests are matched.
inline constexpr auto kGemSpend = "gems?action=spend";
inline constexpr auto kCoinSpend = "/coins?action=spend";
inline constexpr auto kGemCredit = "gems?action=add";

struct Wallet {
    Wallet operator+(const Wallet& more) const {
        return {gems + more.gems, tickets + more.tickets, coins + more.coins};
    }
    bool operator==(const Wallet&) const = default;

    int gems = 0;
    int tickets = 0;
    int coins = 0;
};

void PrintTo(const Wallet& wallet, std::ostream* stream);

/// The whole game, with the shop's taps and a view of the wallet as the server keeps it.
class ShopTest : public ChapterTest {
protected:
    static constexpr Wallet kNewGuest{80, 6, 120};

    explicit ShopTest(Drive::Driver::Options options = {});
    /// Straight from the server, or over a slow link.
    static Drive::Driver::Options Link(bool isOverALink);

    /// Moves the wall clock to a local time written as "06/15/2026 13:45:30".
    void SetClock(const std::string& time);
    /// Launches to the home page, and waits until a first run has set up the wallet and offered its story.
    void Arrive();
    /// Restarts, and arrives again.
    void Relaunch();

    void Buy(std::string_view target);
    void WatchAd();

    Wallet ServerWallet();
    /// Gives what is under way the time to land, and expects the server's wallet to have changed by this much since
    /// the arrival or the last call.
    void ExpectChange(Wallet change);

    std::optional<Interceptor> m_server;

private:
    Wallet m_wallet;
};

}  // namespace Tandrel
