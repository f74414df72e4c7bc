/*
 * Plays purchases and coin exchanges in the running game against a local server, and checks that
 * each is charged and credited once when replies are lost, refused, late or cut off by a restart.
 * Tests set faults on m_server for requests that match a text, tap through the shop, and call
 * ExpectChange, which counts from the wallet of the call before. Exchanges runs its tests both
 * directly and over a slow link. A test that must single out an idempotency key drops m_server,
 * puts a HeldKeys on the game's server, and makes m_server anew afterwards.
 */
#include <algorithm>
#include <condition_variable>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <mutex>
#include <set>

#include <nlohmann/json.hpp>

#include "core/account/AccountHandler.h"
#include "core/account/StoredIdentity.h"
#include "core/api/ApiHandler.h"
#include "core/app/PreferenceKeys.h"
#include "core/app/ScreenIndex.h"
#include "drive/SlowLink.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Screens.h"
#include "platform/Outages.h"
#include "shop/store/ParticleController.h"
#include "support/PreferencesLock.h"
#include "support/ShopTest.h"

namespace Tandrel::Store {
namespace {

using testing::Contains;
using testing::IsEmpty;

// Part of the notice for a payment that went through while its credit is still unconfirmed.
constexpr auto kOwedNotice = "nothing is lost";
// Part of the notice for an exchange whose outcome the game has not heard; it is neither a success
// nor a refusal.
constexpr auto kExchangeUnheard = "will be seen through";
/// What our server's refusal of an exchange says when the server holds the coins for a gem all the same.
constexpr auto kCoinsChanged = "Your coins changed in the meantime";
// Shown for as long as an exchange waits for its answer.
constexpr auto kWaiting = "Reaching your wallet";

// The numbers in these tests start from a new guest's wallet of 80 gems, 6 tickets and 120 coins,
// at 40 coins for a gem.
class Purchases : public ShopTest {
protected:
    using ShopTest::ShopTest;

    void OpenShop(const char* counter = "m_gemBtn") {
        Arrive();
        Tap(counter);
    }

    /// Without a tap, the home's counters come to show the server's wallet, which holds this.
    void ExpectShownWithoutATap(Wallet server, double seconds = 5) {
        // All three counters have to agree in the same step, so a screen that has caught up with
        // only one currency does not pass.
        const auto isShown = [&] {
            return TextOf("m_gemLabel") == std::to_string(server.gems) &&
                   TextOf("m_ticketLabel") == std::to_string(server.tickets) &&
                   TextOf("m_coinLabel") == std::to_string(server.coins);
        };
        StepUntil(isShown, "the server's wallet on the screen", seconds);
        // The screen alone could show the phone's own reckoning, so the server's wallet is
        // compared too, once the faults that a test may have left are gone.
        m_server->Clear();
        EXPECT_EQ(ServerWallet(), server);
    }

    // m_server stands on the server of the game that is about to be replaced, so it goes first and
    // is made again on the new game's server.
    void StartAfresh() {
        m_server.reset();
        GameTest::StartAfresh();
        m_server.emplace(*Game().LocalServer());
    }
};

/// Straight from the server, and over a slow link.
class Exchanges : public Purchases, public testing::WithParamInterface<bool> {
protected:
    // Options is static because it supplies the base's argument, before there is a fixture to call
    // it on. GetParam is static too, and is already set by then.
    Exchanges() : Purchases(Options()) {}
    static Drive::Driver::Options Options() {
        Drive::Driver::Options options;
        if (GetParam()) options.link.emplace();
        return options;
    }
};

/// Holds a server's requests under chosen idempotency keys, before the server acts on them, until they are let go, or
/// lets the server act on requests and answers them in its place with a gateway's page. It can also give the first
/// express login a token other than the stored one, so that the login is made once more.
class HeldKeys {
public:
    explicit HeldKeys(Server::LocalServer& server) : m_server(server), m_state(std::make_shared<State>()) {
        // The filter shares the state rather than pointing to this object, so a request that is
        // still inside it when the object goes away finds its mutex alive.
        server.SetFilter([state = m_state](const Server::Request& request, const auto& answer) {
            std::unique_lock lock(state->mutex);
            // Counted before the wait, so that a test can await the arrival of a request that is
            // being held.
            ++state->seen[request.idempotencyKey];
            // The wait gives the mutex up, so other requests pass and a test can call LetGo
            // meanwhile.
            state->letGo.wait(lock, [&] { return !state->held.contains(request.idempotencyKey); });
            const bool isExpressLogin = request.method == "GET" && request.path.size() == 2;
            // The flag is taken only by an express login, since the right side is not evaluated
            // for other requests.
            const bool renews = isExpressLogin && std::exchange(state->renewsToken, false);
            const auto lost = std::find_if(state->lost.begin(), state->lost.end(), [&](const auto& rule) {
                return rule.first == request.idempotencyKey || Matches(request, rule.first);
            });
            // The count falls with each match: 3 loses three replies, and the fourth request finds
            // 0 and passes. It may go below zero, which also means that nothing is lost.
            const bool isLost = lost != state->lost.end() && lost->second-- > 0;
            // The server may take its time over an answer, and must not keep other requests or the
            // test waiting for the mutex.
            lock.unlock();
            if (isLost) {
                // The server acts and its reply is dropped, so the change is made while the game
                // hears of a failure.
                answer();
                return Server::Reply{.status = 502, .body = R"({"message": "Bad gateway"})"};
            }
            if (!renews) return answer();
            Server::Reply reply = answer();
            auto user = nlohmann::json::parse(reply.body);
            // Only the reply is altered; the server's own record of the player stays as it is.
            user["accessToken"] = "renewed elsewhere";
            reply.body = user.dump();
            return reply;
        });
    }
    // Held requests are let go first, so that none stays asleep with nobody left to wake it.
    ~HeldKeys() {
        LetGo();
        m_server.SetFilter({});
    }

    // Holds requests that arrive from now on, any number of them under the key.
    void Hold(const std::string& key) {
        const std::scoped_lock lock(m_state->mutex);
        m_state->held.insert(key);
    }
    // Lets go of all keys at once; there is no way to free just one.
    void LetGo() {
        const std::scoped_lock lock(m_state->mutex);
        m_state->held.clear();
        m_state->letGo.notify_all();
    }
    /// For the requests under that key, or whose line contains it.
    void LoseReplies(const std::string& key, int count) {
        const std::scoped_lock lock(m_state->mutex);
        m_state->lost[key] = count;
    }
    void RenewTokenOnce() {
        const std::scoped_lock lock(m_state->mutex);
        m_state->renewsToken = true;
    }
    // Counts repeats and held requests too, and gives 0 for a key that has not been seen.
    int Count(const std::string& key) {
        const std::scoped_lock lock(m_state->mutex);
        return m_state->seen[key];
    }

private:
    // Shared by the test's thread and those that serve requests, so each field is read and written
    // under the mutex.
    struct State {
        std::mutex mutex;
        std::condition_variable letGo;
        std::set<std::string> held;
        std::map<std::string, int> seen;
        std::map<std::string, int> lost;
        bool renewsToken = false;
    };

    Server::LocalServer& m_server;
    std::shared_ptr<State> m_state;
};

TEST_F(Purchases, EveryKindOfPackIsCreditedAndShown) {
    // The month decides which monthly pack is on sale: in May it is monthly5.iap.
    SetClock("05/15/2027 18:30:00");
    OpenShop();
    Buy("diamond2.iap");
    ExpectChange({60});
    EXPECT_EQ(TextOf("shopGemLabel"), "140");
    EXPECT_THAT(TakeEventNames(), Contains("store Purchase"));

    Game().Drag({900, 340}, {300, 340});
    Buy("ComboPackObj");
    ExpectChange({80, 20});
    // With one of the two offers left there is nothing to page through, so the index goes; after
    // the second the whole banner goes.
    EXPECT_FALSE(Sees("ComboPackObj") || Sees("bannerIndexObj"));
    Buy("welcomePackObj");
    ExpectChange({150, 10});
    EXPECT_FALSE(Sees("scroll"));

    Tap("_ticketPageBtn");
    const std::pair<const char*, Wallet> kPacks[] = {{"ticket1.iap", {0, 5}},
                                                     {"monthly5.iap", {120, 15}},
                                                     {"monthlyspecial.iap", {125, 25}},
                                                     {"deluxepack.iap", {500, 60}}};
    for (const auto& [product, contents] : kPacks) {
        SCOPED_TRACE(product);
        Buy(product);
        ExpectChange(contents);
    }
    // 6 tickets at the start, then 20 + 10 from the two offers and 5 + 15 + 25 + 60 from the
    // ticket page make 141.
    EXPECT_EQ(TextOf("shopTicketLabel"), "141");
    EXPECT_FALSE(Preferences::HasKey("OwedCredits"));
    EXPECT_THAT(Exceptions(), IsEmpty());
}

TEST_F(Purchases, TheCounterWaitsForTheParticles) {
    OpenShop();
    Buy("diamond3.iap");
    StepUntil([] { return ParticleController::instance->IsGetGemEffectArriveEndPoint(); }, "the first particle");
    // The purchase is already credited, but the counter keeps the old 80 until the effect has
    // played, and then shows 80 + 130 = 210.
    EXPECT_EQ(TextOf("shopGemLabel"), "80");
    StepUntil([&] { return TextOf("shopGemLabel") == "210"; }, "the new balance");
}

TEST_F(Purchases, ACancelledOrFailedOneCreditsNothing) {
    OpenShop();
    Tap("welcomePackObj");
    Tap("purchaseCancel");
    Platform::Outages::Set(Platform::Outages::Service::Store, true);
    Tap("diamond1.iap");
    DismissNotice("not been charged");

    ExpectChange({});
    EXPECT_THAT(TakeEventNames(), Contains("analytics Cancel_welcomepack.iap"));
    // Neither failure uses the pack up: both can be bought again.
    EXPECT_TRUE(CanTap("welcomePackObj"));
    EXPECT_TRUE(CanTap("diamond1.iap"));
    EXPECT_FALSE(Preferences::HasKey("ISFIRSTPLAY"));
}

TEST_F(Purchases, WhatTheServerDidNotConfirmArrivesOnceAfterARestart) {
    OpenShop();
    const std::string player = Account::StoredIdentity::Id();
    // Only the gems are refused, so the pack's 10 tickets arrive and its 150 gems stay owed.
    m_server->Fail("/gems?action=add", Fault::Refuse);
    Buy("welcomePackObj");
    DismissNotice(kOwedNotice);
    ExpectChange({0, 10});

    m_server->Clear();
    m_server->Fail("/gems?action=add", Fault::LoseReply);
    Buy("diamond1.iap");
    DismissNotice(kOwedNotice);
    // The schedule sends the first pack's gems again too, and their replies are lost as well.
    ExpectChange({150 + 20});
    EXPECT_TRUE(CanTap("diamond1.iap"));

    Relaunch();
    // The server had made both credits and only the replies were lost. The launch sends them again
    // under their old keys, which adds nothing: 80 + 170 = 250.
    ExpectChange({});
    EXPECT_EQ(Account::StoredIdentity::Id(), player);
    EXPECT_EQ(TextOf("m_gemLabel"), "250");
    Relaunch();
    ExpectChange({});
    // The launch before heard the answers, so nothing is owed and no credit is sent.
    EXPECT_EQ(m_server->Count("action=add"), 0u);
}

TEST_F(Purchases, WhatIsOwedToOnePlayerDoesNotGoToAnother) {
    OpenShop();
    m_server->Fail("action=add", Fault::Refuse);
    Buy("diamond1.iap");
    DismissNotice(kOwedNotice);

    // The player logs out, and the next launch has a guest of its own.
    EXPECT_TRUE(Account::AccountHandler::Instance()->Logout());
    Relaunch();
    StepSeconds(2);
    // The credit stays stored for the player who paid, instead of going to the guest who is logged
    // in now.
    EXPECT_TRUE(Preferences::HasKey("OwedCredits"));
}

TEST_F(Purchases, AMonthlyPackCountsDownAndIsOwnedForThatMonthOfThatYear) {
    Arrive();
    SetClock("05/15/2027 18:30:00");
    Tap("m_ticketBtn");
    StepSeconds(0.5);
    // From May 15, 18:30 to the end of the month it is 16 days and 5.5 hours; the half hour is
    // dropped.
    EXPECT_EQ(TextOf("packTimeLimit"), "16d 5h");
    EXPECT_FALSE(Sees("monthly6.iap"));
    Buy("monthly5.iap");
    ExpectChange({120, 15});
    EXPECT_EQ(TextOf("packTimeLimit"), "Owned");

    // The same month a year later is not owned: the pack is for sale again, and 50 minutes before
    // the month ends the label reads 0d 0h.
    for (const auto& [now, label] : {std::pair{"05/31/2027 12:00:00", "Owned"}, {"05/31/2028 23:10:00", "0d 0h"}}) {
        Relaunch();
        SetClock(now);
        Tap("m_ticketBtn");
        StepSeconds(0.5);
        EXPECT_EQ(TextOf("packTimeLimit"), label);
        EXPECT_EQ(CanTap("monthly5.iap"), label != std::string("Owned"));
    }
}

TEST_F(Purchases, PlayWithoutATicketOffersTheComboPackAndLeadsToTheTickets) {
    Arrive();
    Account::AccountHandler::Instance()->ModifyTickets(-kNewGuest.tickets);
    ExpectChange({0, -kNewGuest.tickets});
    Tap("offlineBook1");
    // Both ways out of the message lead to the offer. "getNowBtn" has to come last, since closing
    // the offer after it leads on to the ticket page that is awaited below the loop.
    for (const char* way : {"closeNoTicketBtn", "getNowBtn"}) {
        SCOPED_TRACE(way);
        Tap("playButton");
        // Why the chapter does not start is read before any price.
        StepUntil([&] { return CanTap(way); }, "the message");
        EXPECT_FALSE(Sees("closeOfferBtn"));
        Tap(way);
        StepUntil([&] { return CanTap("closeOfferBtn"); }, "the offer");
        EXPECT_TRUE(Sees("ComboPackGrp"));
        Tap("closeOfferBtn");
    }
    StepUntil([&] { return CanTap("ticket1.iap"); }, "the ticket page");
    EXPECT_FALSE(Sees("playButton"));

    Tap("m_homeBtn");
    Tap("offlineBook1");
    Tap("playButton");
    Tap("closeNoTicketBtn");
    Buy("ComboPackGrp/purchaseButton");
    ExpectChange({80, 20});
}

// The dance costs 200 gems, more than a new guest's 80, while watching is free.
constexpr auto kCostlyChoice = R"(
    Anna    | Will you dance?
    @choice | creates dance 200 Dance
    @choice | creates watch 0 Watch
    @choice | shows
    @Choice | dance
    Anna    | Wonderful.
    @Choice | watch
    @story  | ends)";

TEST_F(Purchases, TheOfferAfterARefusedChoicePaysForIt) {
    WriteBook(kCostlyChoice);
    Arrive();
    OpenChapter();
    Read("Will you dance?");
    Choose("Dance");
    Buy("purchaseButton");
    // 80 + 150 = 230 gems, enough for the 200 that the choice asks for.
    ExpectChange({150, 10});
    Tap("closeOfferBtn");
    Tap("closeGemsBtn");
    EXPECT_EQ(TextOf("m_gemLabel"), "230");

    Choose("Dance");
    AwaitLine("Wonderful.");
    ExpectChange({-200});
}

TEST_F(Purchases, AChoiceRefusedUnheardIsPaidOnceAfterGemsAreBought) {
    WriteBook(kCostlyChoice);
    Arrive();
    OpenChapter();
    Read("Will you dance?");
    // HeldKeys takes over for this part, and must be gone again before m_server is made anew.
    m_server.reset();
    {
        HeldKeys requests(*Game().LocalServer());
        // The server refuses it for too few gems, and keeps that answer under its key.
        requests.LoseReplies("gems?action=spend", 3);
        // All three attempts of the call hear a gateway's page, so the game cannot know that it
        // was refused.
        Choose("Dance");
        DismissNotice("hear back from your wallet");
    }
    m_server.emplace(*Game().LocalServer());
    ExpectChange({});
    Tap("UIUserCurrencyBar");
    Buy("diamond3.iap");
    ExpectChange({130});
    Tap("closeShopBtn");

    // 80 + 130 = 210 gems now cover the choice. It has to go out under a new key, since under the
    // old one the server would give its refusal again.
    Choose("Dance");
    AwaitLine("Wonderful.");
    ExpectChange({-200});
    // The phone's own count must agree with the server's after all this.
    EXPECT_EQ(Account::AccountHandler::Instance()->user->gems, ServerWallet().gems);
}

TEST_F(Purchases, TheChaptersShopSellsEvenWhenItsScreenIsLeftUnderTheSheet) {
    WriteBook(kCostlyChoice);
    Arrive();
    OpenChapter();
    Tap("UIUserCurrencyBar");
    Buy("diamond1.iap");
    ExpectChange({20});
    EXPECT_FALSE(Sees("_gemRegRewardBtn_login"));

    Tap("diamond2.iap");
    // The home screen replaces the chapter while the payment sheet is open. The purchase is
    // confirmed only then, and has to be credited without the screen that began it.
    Screens::Load(App::kHomeScreen);
    StepSeconds(1);
    Tap("purchaseConfirm");
    ExpectChange({60});
    EXPECT_THAT(Exceptions(), IsEmpty());
}

TEST_F(Purchases, CoinsAreExchangedOneGemAtATimeOrAllAtOnce) {
    OpenShop("m_coinBtn");
    Tap("exchangeSingleBtn");
    ExpectChange({1, 0, -40});
    EXPECT_EQ(TextOf("playerCoinAmountText"), "80");
    // 80 coins left at 40 a gem make 2.
    EXPECT_EQ(TextOf("exchangeAllAmountText"), "2");

    Tap("exchangeAllBtn");
    ExpectChange({2, 0, -80});
    Tap("exchangeSingleBtn");
    DismissNotice("You need 40 coins");
    // A refused exchange must not play the effect of gems that never came.
    EXPECT_FALSE(ParticleController::instance->IsPlaying(RewardTarget::Currency::Gems));
    ExpectChange({});
    EXPECT_EQ(TextOf("exchangeAllAmountText"), "0");
}

TEST_P(Exchanges, EachTapOfTheSingleExchangeIsAnExchangeOfItsOwn) {
    OpenShop("m_coinBtn");
    // Holding the first spend keeps it unanswered while the second tap is made, so the two really
    // overlap.
    m_server->Hold(kCoinSpend);
    Tap("exchangeSingleBtn");
    Tap("exchangeSingleBtn");
    StepUntil([&] { return m_server->Count(kCoinSpend) == 2; }, "both exchanges");
    EXPECT_TRUE(SeesText(kWaiting));
    m_server->Clear();
    ExpectChange({2, 0, -80});
    EXPECT_EQ(TextOf("playerCoinAmountText"), "40");
    EXPECT_FALSE(SeesText(kWaiting));
}

TEST_P(Exchanges, OnlyOurServersRefusalOfAnExchangeIsExplainedAsARefusal) {
    OpenShop("m_coinBtn");
    Preferences::SetInt("ISFIRSTPLAY", 1);
    // These replies do not come from our server's own refusal, so the coins may or may not be
    // spent, and the notice must leave that open.
    for (const Server::Reply& reply : RepliesThatRefuseNoChange()) {
        SCOPED_TRACE(reply.status);
        m_server->Answer(kCoinSpend, reply);
        Tap("exchangeAllBtn");
        DismissNotice(kExchangeUnheard);
        m_server->Clear();
    }
    // A conflict in our server's own form is a definite no, and gets a notice of its own.
    m_server->Answer(kCoinSpend, Server::RefusalReply({Server::kConflict}));
    Tap("exchangeAllBtn");
    DismissNotice(kCoinsChanged);
    m_server->Clear();
    Relaunch();
    // A refusal leaves nothing in doubt.
    ExpectChange({});

    Tap("m_coinBtn");
    Tap("exchangeAllBtn");
    ExpectChange({3, 0, -120});
}

TEST_F(Purchases, AnExchangeOfAllThatFailedCanBeTriedAgainAtOnce) {
    OpenShop("m_coinBtn");
    m_server->Fail(kCoinSpend, Fault::LoseReply);
    Tap("exchangeAllBtn");
    DismissNotice(kExchangeUnheard);
    m_server->Clear();
    // The server has already spent all 120 coins. The second tap must therefore repeat the first
    // exchange under its key; as a new exchange it would find no coins.
    Tap("exchangeAllBtn");
    ExpectChange({3, 0, -120});
}

TEST_P(Exchanges, AnExchangeWithoutAnAnswerEndsUnheardAfterItsTimeAndIsSeenThroughLater) {
    OpenShop("m_coinBtn");
    Preferences::SetInt("ISFIRSTPLAY", 1);
    m_server->Hold(kCoinSpend);
    Tap("exchangeSingleBtn");
    // The deadline is measured from the tap, so the time is taken right after it.
    const double tapped = Clock::RealTime();
    StepSeconds(Account::AccountHandler::kPaymentSeconds - 1);
    EXPECT_TRUE(SeesText(kWaiting));
    EXPECT_TRUE(CanTap("exchangeSingleBtn"));
    AwaitAfter(
        tapped, Account::AccountHandler::kPaymentSeconds, [&] { return SeesText(kExchangeUnheard); }, "the notice");
    EXPECT_EQ(m_server->Count(kCoinSpend), 1u) << "nothing but the deadline ends the attempt on its way";
    DismissNotice(kExchangeUnheard);
    EXPECT_FALSE(SeesText(kWaiting));
    // The held copy reaches the server now, when nobody waits for its reply, so the coins are
    // spent while the pop-up goes on showing 120.
    m_server->Clear();
    StepSeconds(Account::AccountHandler::kFirstRepeatGap - 1);
    EXPECT_EQ(m_server->Count(kCoinSpend), 1u) << "no attempt after the deadline";
    EXPECT_EQ(TextOf("playerCoinAmountText"), "120");
    // The late copy is what the schedule's repeat hears of, without a tap.
    ExpectChange({1, 0, -40});
    EXPECT_EQ(m_server->Count(kCoinSpend), 2u);

    Relaunch();
    // The repeat has ended the doubt, so the next launch charges nothing more.
    ExpectChange({});
}

TEST_F(Purchases, AnExchangeLeftInDoubtIsSeenThroughAtTheNextLaunchOnce) {
    // An empty fault stands for a run that ends while the request is still held.
    const std::pair<const char*, std::optional<Fault>> kMoments[] = {
        {"the coins were spent and the reply lost", Fault::LoseReply},
        {"a gateway answered in the server's place", Fault::Refuse},
        {"the run was cut off with the spend on its way", std::nullopt}};
    Arrive();
    Preferences::SetInt("ISFIRSTPLAY", 1);
    // Earlier versions named no serial.
    const std::string playerId = Account::AccountHandler::Instance()->user->_id;
    // The server has never seen this key, so the launch makes the exchange for the first time: 2
    // gems for 80 coins.
    Preferences::SetString(App::Keys::PaymentInDoubt("Exchange_2_" + playerId), Api::ApiHandler::NewIdempotencyKey());
    Relaunch();
    ExpectChange({2, 0, -80});

    // Brings the coins back to 120, enough for one gem in each of the three moments.
    Account::AccountHandler::Instance()->ModifyCoins(80);
    ExpectChange({0, 0, 80});
    for (const auto& [moment, fault] : kMoments) {
        SCOPED_TRACE(moment);
        Tap("m_coinBtn");
        if (fault) {
            m_server->Fail(kCoinSpend, *fault);
            Tap("exchangeSingleBtn");
            DismissNotice(kExchangeUnheard);
        } else {
            m_server->Hold(kCoinSpend);
            Tap("exchangeSingleBtn");
            // Gives the held spend time to leave before the run is cut off.
            StepSeconds(1);
        }
        Relaunch();
        ExpectChange({1, 0, -40});
        EXPECT_EQ(TextOf("m_gemLabel"), std::to_string(ServerWallet().gems));

        // The launch before has settled everything, so another one must find nothing to repeat.
        Relaunch();
        ExpectChange({});
        EXPECT_FALSE(Preferences::HasKey("OwedCredits"));
    }
}

TEST_F(Purchases, AnExchangeOwesItsGemsOnlyOnceTheCoinsAreSpent) {
    OpenShop("m_coinBtn");
    Preferences::SetInt("ISFIRSTPLAY", 1);
    m_server->Answer(kCoinSpend, Server::RefusalReply({Server::kConflict}));
    Tap("exchangeSingleBtn");
    DismissNotice(kCoinsChanged);
    // Had the gems been recorded as owed before the answer, a refused exchange would give them
    // away for nothing.
    EXPECT_FALSE(Preferences::HasKey("OwedCredits"));

    m_server->Clear();
    m_server->Fail("/gems?action=add", Fault::Refuse);
    Tap("exchangeAllBtn");
    DismissNotice(kOwedNotice);
    // Here the coins are gone and only the gems are missing: 120 / 40 = 3 of them, which come with
    // the next launch.
    ExpectChange({0, 0, -120});
    Relaunch();
    ExpectChange({3});
}

TEST_P(Exchanges, ACreditWhoseRecordTheDiskRefusedIsSentInTheSameRunOnceItReachesTheDisk) {
    // Declared outside the cases because each one takes the lock at its own moment and the loop
    // releases it.
    std::optional<PreferencesLock> lock;
    const struct {
        const char* what;
        const char* counter;
        std::function<void()> answerWhileLocked;
        Wallet change;
    } kCases[] = {
        {"an exchange",
         "m_coinBtn",
         [&] {
             // The spend is held until it has arrived, so that the lock falls after its sending
             // and before the answer that makes the gem due.
             m_server->Hold(kCoinSpend);
             Tap("exchangeSingleBtn");
             StepUntil([&] { return m_server->Count(kCoinSpend) == 1; }, "the exchange");
             lock.emplace(m_dataFolder.Path());
             m_server->Clear();
         },
         {1, 0, -40}},
        {"a gem pack",
         "m_gemBtn",
         [&] {
             StepSeconds(0.5);
             ScrollAndTap("diamond1.iap");
             // Taken with the payment sheet open, so the purchase itself succeeds and only the
             // record of its credit fails.
             lock.emplace(m_dataFolder.Path());
             Tap("purchaseConfirm");
         },
         {20}},
    };
    Arrive();
    Preferences::SetInt("ISFIRSTPLAY", 1);
    for (const auto& [what, counter, answerWhileLocked, change] : kCases) {
        SCOPED_TRACE(what);
        Tap(counter);
        answerWhileLocked();
        // It is pending, and will come.
        DismissNotice(kOwedNotice);
        StepSeconds(1);
        // A credit sent without a record could be sent again under another key after a crash, and
        // be given twice.
        EXPECT_EQ(m_server->Count("gems?action=add"), 0u) << "nothing is sent while the disk refuses its record";
        EXPECT_FALSE(Preferences::HasKey("OwedCredits"));
        // From here on the disk takes the record, and the credit must follow without a relaunch.
        lock.reset();
        ExpectChange(change);
        EXPECT_FALSE(Preferences::HasKey("OwedCredits"));

        Relaunch();
        ExpectChange({});
        EXPECT_EQ(TextOf("m_gemLabel"), std::to_string(ServerWallet().gems));
    }
}

TEST_F(Purchases, ACreditThatTheServerRefusedGetsANewKeyForItsNextTry) {
    OpenShop();
    const int roomLeft = 10;
    // Leaves the wallet 10 gems below the largest int, so that the pack's 20 do not fit.
    Account::AccountHandler::Instance()->ModifyGems(std::numeric_limits<int>::max() - kNewGuest.gems - roomLeft);
    ExpectChange({std::numeric_limits<int>::max() - kNewGuest.gems - roomLeft});
    // Past the cap, which the server keeps as its answer to that key.
    Buy("diamond1.iap");
    DismissNotice(kOwedNotice);
    // Makes room for the pack. The old key would still bring the refusal, so the 20 gems arrive
    // only under a new one.
    Account::AccountHandler::Instance()->ModifyGems(-100);
    ExpectChange({-100});
    Relaunch();
    ExpectChange({20});
    EXPECT_FALSE(Preferences::HasKey("OwedCredits"));
}

/// Doubts of the logged-in player's exchanges, under keys that the server has never seen.
std::string StoreExchangeInDoubt(const std::string& purposeAfterGems, int gems) {
    // The name is made of the gems, the player and an optional ending: 1 and "_1" give
    // "Exchange_1_<player>_1". An empty ending names the exchange of all coins. The server has not
    // seen the returned key until the game sends it.
    const std::string playerId = Account::AccountHandler::Instance()->user->_id;
    const std::string key = Api::ApiHandler::NewIdempotencyKey();
    Preferences::SetString(App::Keys::PaymentInDoubt(fmt::format("Exchange_{}_{}{}", gems, playerId, purposeAfterGems)),
                           key);
    return key;
}

TEST_P(Exchanges, BothSettlesOfOneExpressLoginChargeEachExchangeOnce) {
    Arrive();
    Preferences::SetInt("ISFIRSTPLAY", 1);
    const std::string first = StoreExchangeInDoubt("_1", 1);
    const std::string second = StoreExchangeInDoubt("_2", 1);
    m_server.reset();
    // Restarted without arriving, so that the filter is in place before the login that settles the
    // doubts.
    GameTest::Restart();
    {
        HeldKeys keys(*Game().LocalServer());
        // Each try of the first takes a round trip, while the other settle sends the second.
        keys.LoseReplies(first, 3);
        keys.RenewTokenOnce();
        Arrive();
        // The login is made again, so both its login and the express login settle what is in doubt.
        StepUntil([&] { return keys.Count(first) >= 3 && keys.Count(second) == 1; }, "a repeat of each exchange");
        // Time for a second copy of the second exchange to show itself, if one were sent.
        StepSeconds(3);
        EXPECT_EQ(keys.Count(second), 1);
    }
    m_server.emplace(*Game().LocalServer());
    // Two exchanges at one gem each, although two settles went through both.
    ExpectChange({2, 0, -80});
    EXPECT_EQ(TextOf("m_gemLabel"), "82");
}

TEST_P(Exchanges, ATapThatEndsADoubtBeforeItsSettleIsSentIsNotChargedAgain) {
    Arrive();
    Preferences::SetInt("ISFIRSTPLAY", 1);
    const std::string single = StoreExchangeInDoubt("_1", 1);
    // What the exchange of all the coins asks for after the next login.
    StoreExchangeInDoubt("", kNewGuest.coins / 40);
    m_server.reset();
    GameTest::Restart();
    {
        HeldKeys keys(*Game().LocalServer());
        // Keeps the settle busy with the single exchange, so the exchange of all is still unsent
        // when the tap comes.
        keys.Hold(single);
        Arrive();
        StepUntil([&] { return keys.Count(single) == 1; }, "the settle's first repeat");
        // Coins that the game has not heard of, so that a second charge of the exchange of all would be made.
        const std::string path =
            fmt::format("users/{}/coins?action=add", Account::AccountHandler::Instance()->user->_id);
        // The server now holds 120 + 400 = 520 coins, while the game still counts 120 and so asks
        // for 3 gems, the same exchange as the one in doubt.
        const auto credit = Api::ApiHandler::Configured().Post(path, Account::WalletAmount{400});
        StepUntil([&] { return credit.IsDone(); }, "the coins");
        Tap("m_coinBtn");
        Tap("exchangeAllBtn");
        StepUntil([&] { return TextOf("m_gemLabel") == "83"; }, "the exchange of all");
        // The settle goes on to its second doubt, which the tap has ended. It must notice that,
        // since the server has coins enough to be charged 120 once more.
        keys.LetGo();
        StepSeconds(3);
    }
    m_server.emplace(*Game().LocalServer());
    // 3 gems from the tap and 1 from the settle, for 4 * 40 = 160 coins.
    ExpectChange({4, 0, 400 - 160});
}

TEST_P(Exchanges, AnExchangeWhoseRepliesWereLostIsSeenThroughAtTheNextAnswer) {
    OpenShop("m_coinBtn");
    m_server->Fail(kCoinSpend, Fault::LoseReply);
    Tap("exchangeSingleBtn");
    DismissNotice(kExchangeUnheard);
    m_server->Clear();
    // Unlike the exchange of all, a second single tap is a new exchange. Its answer shows that the
    // server can be reached, and the lost one is then repeated, which makes two.
    Tap("exchangeSingleBtn");
    ExpectChange({2, 0, -80});
    EXPECT_EQ(TextOf("m_gemLabel"), "82");
    EXPECT_EQ(TextOf("m_coinLabel"), "40");
    EXPECT_EQ(TextOf("playerCoinAmountText"), "40");
}

TEST_P(Exchanges, ARefusalForCoinsThatChangedMeanwhileShowsTheServersCoinsAndSaysSo) {
    OpenShop("m_coinBtn");
    // The pop-up still shows the coins that a lost exchange spent, and offers them all.
    m_server->Fail(kCoinSpend, Fault::LoseReply);
    Tap("exchangeSingleBtn");
    DismissNotice(kExchangeUnheard);
    m_server->Clear();
    // The server holds 80 coins by now, but the pop-up still counts 120 and offers 3 gems, so this
    // request asks for too much.
    EXPECT_EQ(TextOf("exchangeAllAmountText"), "3");
    Tap("exchangeAllBtn");
    DismissNotice(kCoinsChanged);
    EXPECT_FALSE(SeesText("You need 40 coins"));
    // The refusal brings the true count: 80 coins, good for 2 gems.
    EXPECT_EQ(TextOf("playerCoinAmountText"), "80");
    EXPECT_EQ(TextOf("exchangeAllAmountText"), "2");

    Tap("exchangeAllBtn");
    // The 2 gems of this tap and the 1 of the lost exchange.
    ExpectChange({3, 0, -120});
    // The server holds fewer than a gem's coins, as the refusal says, where the phone thought it held enough.
    Account::AccountHandler::Instance()->user->coins = 40;
    // Opened again so that the pop-up takes up the 40 coins just set. The server has none, so here
    // the lack of coins is the right explanation.
    Tap("closeExchangeBtn");
    Tap("m_coinBtn");
    Tap("exchangeSingleBtn");
    DismissNotice("You need 40 coins");
    EXPECT_EQ(TextOf("playerCoinAmountText"), "0");
}

TEST_P(Exchanges, ANewPhonesCutThatWentUnheardIsShownAtTheNextAnswer) {
    const std::pair<const char*, Fault> kFirstCopies[] = {
        {"the cut was made and its replies were lost", Fault::LoseReply},
        // Only a repeat under its key mends this one, since the server still holds what it gives a new player.
        {"no copy of the cut reached the server", Fault::Refuse}};
    for (const auto& [moment, fault] : kFirstCopies) {
        SCOPED_TRACE(moment);
        StartAfresh();
        // The home's own fetch fails too.
        m_server->Fail("GET /users/", Fault::Refuse);
        // Covers the cut of both gems and tickets, whose requests share this text.
        m_server->Fail("action=spend", fault);
        Arrive();
        m_server->Clear();
        ExpectShownWithoutATap(kNewGuest);
    }

    // A refusal is an answer too, and the schedule tries again at once rather than at the end of its gap.
    StartAfresh();
    m_server->Fail("GET /users/", Fault::Refuse);
    m_server->Fail("action=spend", Fault::LoseReply);
    Arrive();
    // Three tries go unheard, so that the next one is 16 s away.
    StepSeconds(2 + 4 + 8 + 2);
    m_server->Clear();
    StepSeconds(1);
    // The fault is gone, but no try is due yet, so the screen must still be behind.
    EXPECT_NE(TextOf("m_gemLabel"), std::to_string(kNewGuest.gems));
    m_server->Answer(kCoinSpend, Server::RefusalReply({Server::kConflict}));
    Tap("m_coinBtn");
    Tap("exchangeSingleBtn");
    DismissNotice(kCoinsChanged);
    // About 13 s of the gap were left before the tap, so only a try that the refusal set off can
    // meet these 3 s.
    ExpectShownWithoutATap(kNewGuest, 3);
}

TEST_P(Exchanges, AnExchangeWhoseRepliesWereLostIsShownWithoutATap) {
    OpenShop("m_coinBtn");
    m_server->Fail(kCoinSpend, Fault::LoseReply);
    Tap("exchangeSingleBtn");
    DismissNotice(kExchangeUnheard);
    m_server->Clear();
    // The lost exchange shows on its own: 80 + 1 gems and 120 - 40 coins.
    ExpectShownWithoutATap({81, 6, 80});
    EXPECT_EQ(TextOf("playerCoinAmountText"), "80");
}

TEST_P(Exchanges, ACutThatReachedTheServerAfterItsDeadlineIsShownWithoutATap) {
    // Set before the launch, because the cut is made as soon as the new guest has logged in.
    m_server->Hold("action=spend");
    LaunchToHome();
    const auto account = Account::AccountHandler::Instance();
    const auto isUnheard = [&](const char* currency) {
        const std::string purpose = App::Keys::FirstRunCut(currency, account->user->_id);
        // Still in doubt but no longer on its way: the attempt has ended without an answer and
        // waits for the schedule.
        return Account::AccountHandler::IsPaymentInDoubt(purpose) && !account->IsPaymentOnItsWay(purpose);
    };
    // The player is checked first, since the purposes are named after the id, which is there only
    // after the login.
    StepUntil([&] { return account->user && isUnheard("gems") && isUnheard("tickets"); }, "the cut to end unheard",
              Account::AccountHandler::kPaymentSeconds + 2);
    // Both copies arrive now, and their replies go nowhere.
    m_server->Clear();
    ExpectShownWithoutATap(kNewGuest);
}

TEST_P(Exchanges, APaidOptionWhoseReplyWasLostIsShownWithoutATap) {
    WriteBook(kPaidOrFree);
    Arrive();
    OpenChapter();
    StepUntil([&] { return CanTap("buyBtn"); }, "the offer");
    m_server->Fail("gems?action=spend", Fault::LoseReply);
    Choose("Paid");
    DismissNotice("hear back from your wallet");
    m_server->Clear();
    Tap("settingsBtn");
    Tap("backToHomeBtn");
    // The option's 20 gems are gone from the 80, though the chapter never heard so.
    ExpectShownWithoutATap({60, 6, 120}, 10);
}

TEST_P(Exchanges, TenMinutesWithoutALinkTryEachKindOfDoubtAFewTimesAndTheForegroundAtOnce) {
    OpenShop();
    Preferences::SetInt("ISFIRSTPLAY", 1);
    const std::string playerId = Account::AccountHandler::Instance()->user->_id;
    // A pack's gems owed, an exchange and a new phone's cut in doubt, all of them unheard.
    m_server->Fail("/users/", Fault::Refuse);
    Buy("diamond1.iap");
    DismissNotice(kOwedNotice);
    StoreExchangeInDoubt("_1", 1);
    Preferences::SetString(App::Keys::PaymentInDoubt(App::Keys::FirstRunCut("tickets", playerId)),
                           Api::ApiHandler::NewIdempotencyKey());
    const std::size_t before = m_server->Count("");
    StepSeconds(600);
    // Each call makes three attempts, all refused at once.
    const std::pair<const char*, std::string> kKinds[] = {{"the exchange's repeats", "/coins?action=spend"},
                                                          {"the cut's repeats", "/tickets?action=spend"},
                                                          {"the credit", "/gems?action=add"},
                                                          {"the fetches", fmt::format("GET /users/{}/gems", playerId)}};
    for (const auto& [kind, pattern] : kKinds) {
        // Three attempts to a call, so the requests divided by three are the tries. The upper
        // bound keeps the gaps growing, and the lower one keeps the tries from stopping.
        const std::size_t tries = m_server->Count(pattern) / 3;
        std::cout << kind << ": " << tries << " tries\n";
        EXPECT_GE(tries, 10u) << kind << ", which go on at the longest gap";
        EXPECT_LE(tries, 16u) << kind;
    }
    std::cout << "requests in all: " << m_server->Count("") - before << "\n";

    // Nothing is tried in the background, and coming back tries at once: the pack's gems and the exchange's gem come,
    // and the cut is refused, since the wallet holds fewer tickets.
    m_server->Clear();
    Game().SetPaused(true);
    const std::size_t paused = m_server->Count("/users/");
    // Twice the longest gap would bring at least one try if the schedule ran on while paused.
    StepSeconds(Account::AccountHandler::kLongestRepeatGap * 2);
    EXPECT_EQ(m_server->Count("/users/"), paused);
    Game().SetPaused(false);
    // 80 gems with the pack's 20 and the exchange's 1, and 40 coins fewer. The tickets stay, as
    // the cut was refused.
    ExpectShownWithoutATap({kNewGuest.gems + 20 + 1, kNewGuest.tickets, kNewGuest.coins - 40});
}

TEST_P(Exchanges, ATapThatWaitsBehindATryIsStillSentWithinItsOwnTime) {
    OpenShop("m_coinBtn");
    m_server->Fail(kCoinSpend, Fault::LoseReply);
    Tap("exchangeSingleBtn");
    DismissNotice(kExchangeUnheard);
    std::string lost;
    // The game chose the key itself, so it is looked up among the stored doubts by the start of
    // its name.
    for (const auto& [key, value] : Preferences::All()) {
        if (key.starts_with(App::Keys::PaymentInDoubt("Exchange_"))) lost = Preferences::GetString(key);
    }
    ASSERT_FALSE(lost.empty());
    m_server.reset();
    {
        HeldKeys keys(*Game().LocalServer());
        // The try's repeat gets no answer until the try has ended.
        keys.Hold(lost);
        StepUntil([&] { return keys.Count(lost) == 1; }, "the try's repeat");
        Tap("exchangeSingleBtn");
        // 81 and not 82: the gem is that of the tap, while the repeat of the lost exchange is
        // still held.
        StepUntil([&] { return TextOf("m_gemLabel") == "81"; }, "the gem of the tap that waited",
                  Account::AccountHandler::kPaymentSeconds);
        keys.LetGo();
    }
    m_server.emplace(*Game().LocalServer());
    // Once let go, the repeat brings the second gem, and neither exchange is charged twice.
    ExpectChange({2, 0, -80});
}

TEST_P(Exchanges, ATapIsNotSentWhenAnotherPlayerHasLoggedInByThen) {
    OpenShop("m_coinBtn");
    const auto account = Account::AccountHandler::Instance();
    const std::string first = account->user->_id;
    m_server->Fail(kCoinSpend, Fault::LoseReply);
    Tap("exchangeSingleBtn");
    DismissNotice(kExchangeUnheard);
    m_server->Clear();
    // Our server's answer starts the repeat of the first exchange at once. It is held, and the next tap waits.
    m_server->Hold(kCoinSpend);
    const Task<> fetch = account->FetchCoins();
    // Three attempts of the first tap, whose replies were lost, and the repeat that is now held.
    StepUntil([&] { return m_server->Count(kCoinSpend) == 4; }, "the repeat");
    Tap("exchangeSingleBtn");
    StepSeconds(1);
    // The waiting tap belongs to the player who made it. When its turn comes the wallet is
    // another's, so it has to be dropped.
    ASSERT_TRUE(account->Logout());
    const Task<bool> login = account->Login("guest");
    StepUntil([&] { return login.IsDone(); }, "another player");
    ASSERT_NE(account->user->_id, first);
    m_server->Clear();

    DismissNotice("nothing was charged");
    StepSeconds(3);
    // Looks for spends under the new player's path, which would mean that the old tap was charged
    // to the wrong wallet.
    EXPECT_EQ(m_server->Count(fmt::format("/users/{}/coins?action=spend", account->user->_id)), 0u);
    EXPECT_EQ(m_server->Count(kCoinSpend), 4u) << "only the first player's repeat";
}

// Runs each test of Exchanges twice, and names the runs so that a failure tells whether the slow
// link was in use.
INSTANTIATE_TEST_SUITE_P(Shop, Exchanges, testing::Bool(),
                         [](const auto& info) { return info.param ? "OverALink" : "Direct"; });

}  // namespace
}  // namespace Tandrel::Store
