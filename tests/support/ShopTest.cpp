#include "support/ShopTest.h"

#include "core/account/AccountHandler.h"
#include "core/api/ApiHandler.h"
#include "core/app/PreferenceKeys.h"
#include "core/utility/LocalTime.h"
#include "drive/SlowLink.h"
#include "engine/io/Preferences.h"

namespace Tandrel {
namespace {

/// Longer than any reward waits before it is credited.
constexpr double kSecondsToLand = 3;
constexpr double kSecondsOfAd = 6;

}  // namespace

void PrintTo(const Wallet& wallet, std::ostream* stream) {
    *stream << wallet.gems << " gems, " << wallet.tickets << " tickets, " << wallet.coins << " coins";
}

ShopTest::ShopTest(Drive::Driver::Options options) : ChapterTest(std::move(options)) {
    m_server.emplace(*Game().LocalServer());
}

Drive::Driver::Options ShopTest::Link(bool isOverALink) {
    Drive::Driver::Options options;
    if (isOverALink) options.link.emplace();
    return options;
}

void ShopTest::SetClock(const std::string& time) {
    Clock::SetNow(LocalTime::ParseShort(time).value());
}

void ShopTest::Arrive() {
    LaunchToHome();
    if (!Preferences::HasKey(App::Keys::kIsFirstPlay)) {
        // The offer is put aside untapped, since any answer to it would end the first run.
        StepUntil([&] { return CanTap("m_offlineBookBtn3"); }, "the first story's offer");
        Game().FindTappable("m_offlineBookBtn3")->object->Parent()->SetActive(false);
        m_wallet = kNewGuest;
    }
}

void ShopTest::Relaunch() {
    m_server.reset();
    m_book.scripts.empty() ? GameTest::Restart() : Restart();
    m_server.emplace(*Game().LocalServer());
    Arrive();
}

void ShopTest::Buy(std::string_view target) {
    // The page may still be coming in.
    StepSeconds(0.5);
    ScrollAndTap(target);
    Tap("purchaseConfirm");
}

void ShopTest::WatchAd() {
    StepSeconds(kSecondsOfAd);
    Tap("adClose");
}

Wallet ShopTest::ServerWallet() {
    const auto reply = Api::ApiHandler::Configured().GetOneById<Account::User>(
        "users", Account::AccountHandler::Instance()->user->_id);
    StepUntil([&] { return reply.IsDone(); }, "the server's wallet");
    const auto user = reply.Result();
    return {user->gems, user->tickets, user->coins};
}

void ShopTest::ExpectChange(Wallet change) {
    m_wallet = m_wallet + change;
    StepSeconds(kSecondsToLand);
    Wallet seen = ServerWallet();
    // A busy machine's server may need more frames than that.
    for (int looks = 0; looks < 20 && seen != m_wallet; ++looks) seen = ServerWallet();
    EXPECT_EQ(seen, m_wallet);
    m_wallet = seen;
}

}  // namespace Tandrel
