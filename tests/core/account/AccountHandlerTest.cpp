#include <functional>

#include "bake/Files.h"
#include "core/account/AccountHandler.h"
#include "core/account/StoredIdentity.h"
#include "core/api/ApiHandler.h"
#include "engine/io/Preferences.h"
#include "engine/io/ProtectedStorage.h"
#include "support/ServerTest.h"

namespace Tandrel::Account {
namespace {

using testing::ElementsAre;
using testing::Pair;

class AccountHandlerTest : public ServerTest {
protected:
    static AccountHandler& Handler() { return *AccountHandler::Instance(); }

    void LoginAsGuest() { ASSERT_TRUE(Await(Handler().Login("GUEST"))); }

    int GemsOnServer() {
        Await(Handler().FetchGems());
        return Handler().user->gems;
    }
    int TicketsOnServer() {
        Await(Handler().FetchTickets());
        return Handler().user->tickets;
    }
};

TEST_F(AccountHandlerTest, AGuestComesBackWithOneRequestAndKeepsTheWallet) {
    LoginAsGuest();
    const User guest = *Handler().user;
    std::vector<std::pair<int, bool>> gemEvents;
    Handler().onGemsUpdated.Add([&](int amount, bool isFetch) { gemEvents.emplace_back(amount, isFetch); });
    EXPECT_TRUE(Await(Handler().ModifyGems(-920)));
    EXPECT_TRUE(Await(Handler().ModifyTickets(-994)));
    EXPECT_TRUE(Await(Handler().ModifyCoins(5)));
    EXPECT_FALSE(Await(Handler().ModifyGems(-81)));
    EXPECT_FALSE(Await(Handler().ModifyGems(INT_MIN)));
    Await(Handler().FetchGems());
    EXPECT_THAT(gemEvents, ElementsAre(Pair(80, false), Pair(80, true)));

    Restart();
    const auto requestsBefore = m_requests.Count("/");
    Handler().onLoggedIn.Add([](const User&) { ADD_FAILURE() << "an express login is no new login"; });
    EXPECT_TRUE(Await(Handler().ExpressLogin()));
    EXPECT_EQ(m_requests.Count("/"), requestsBefore + 1);
    const User& back = *Handler().user;
    EXPECT_EQ(std::tie(back._id, back.gems, back.tickets, back.coins), std::tuple(guest._id, 80, 6, 125));

    Quit();
    for (const auto& file : Bake::ListFiles(m_dataFolder.Path())) {
        EXPECT_EQ(Bake::ReadFile(m_dataFolder.Path() / file).find(guest.accessToken), std::string::npos) << file;
    }
}

TEST_F(AccountHandlerTest, AChangeWhoseReplyIsLostCountsOnce) {
    LoginAsGuest();
    m_requests.Fail("POST", Fault::LoseReply, {.count = 1});
    m_requests.Fail("POST", Fault::CutShort, {.count = 1});
    EXPECT_TRUE(Await(Handler().ModifyGems(-10)));
    EXPECT_EQ(GemsOnServer(), 990);

    const std::string key = Api::ApiHandler::NewIdempotencyKey();
    m_requests.Fail("POST", Fault::LoseReply, {.count = 3});
    EXPECT_FALSE(Await(Handler().ModifyGems(50, key)));
    Restart();
    Await(Handler().ExpressLogin());
    EXPECT_TRUE(Await(Handler().ModifyGems(50, key)));
    EXPECT_EQ(GemsOnServer(), 1040);
}

TEST_F(AccountHandlerTest, AnErrorPageIsNeitherABalanceNorAnIdentity) {
    m_requests.Fail("PUT", Fault::ErrorPage, {.count = 3});
    EXPECT_FALSE(Await(Handler().Login("guest")));
    EXPECT_EQ(StoredIdentity::Id(), "");
    EXPECT_THROW(Await(Handler().ModifyGems(1)), std::runtime_error);

    LoginAsGuest();
    const std::string id = StoredIdentity::Id();
    for (const char* reply : {R"({"message": "Bad gateway"})", R"({"amount": "5"})", R"({"amount": 4294967296})"}) {
        m_requests.Answer("/gems", {.body = reply}, {.count = 2});
        EXPECT_FALSE(Await(Handler().ModifyGems(-1)));
        EXPECT_THROW(Await(Handler().FetchGems()), std::runtime_error);
        EXPECT_EQ(Handler().user->gems, 1000);
    }

    m_requests.Fail("GET", Fault::ErrorPage);
    EXPECT_THROW(Await(Handler().ExpressLogin()), std::runtime_error);
    EXPECT_FALSE(Handler().user);
    EXPECT_EQ(StoredIdentity::Id(), id);
}

TEST_F(AccountHandlerTest, AnIdentityThatTheServerRefusesMakesWayForANewGuestWhoseWalletWorks) {
    const std::pair<const char*, std::function<void()>> kRefusals[] = {
        {"the server has lost the account",
         [] { Preferences::SetString(StoredIdentity::kIdKey, "6761ffffffffffff"); }}};
    for (const auto& [refusal, cause] : kRefusals) {
        SCOPED_TRACE(refusal);
        LoginAsGuest();
        const User refused = *Handler().user;
        Restart();
        cause();
        EXPECT_TRUE(Await(Handler().ExpressLogin()));
        m_requests.Clear();
        const User guest = *Handler().user;
        EXPECT_NE(guest._id, refused._id);
        EXPECT_EQ(std::tie(guest.platform, guest.gems), std::tuple("guest", 1000));
        EXPECT_EQ(StoredIdentity::Id(), guest._id);
        EXPECT_EQ(StoredIdentity::Token(), guest.accessToken);
        EXPECT_TRUE(Await(Handler().PayGems(20, "Choice_a1")));
        EXPECT_EQ(GemsOnServer(), 980);
        EXPECT_EQ(TimesLogged(refused.accessToken) + TimesLogged(guest.accessToken), 0u);

        Restart();
        EXPECT_TRUE(Await(Handler().ExpressLogin()));
        EXPECT_EQ(Handler().user->_id, guest._id);
        Handler().Logout();
    }
    EXPECT_EQ(TimesLogged("The server refused the stored player with the status 401, so a new guest logs in"), 1u);
}

TEST_F(AccountHandlerTest, AnIdentityIsKeptWhenTheServerIsNotHeardOrFails) {
    LoginAsGuest();
    const User guest = *Handler().user;
    for (const Fault fault : {Fault::Refuse, Fault::ErrorPage, Fault::LoseReply, Fault::CutShort}) {
        SCOPED_TRACE(static_cast<int>(fault));
        Restart();
        m_requests.Fail("GET /users/", fault);
        EXPECT_THROW(Await(Handler().ExpressLogin()), std::runtime_error);
        m_requests.Clear();
        EXPECT_FALSE(Handler().user);
        EXPECT_EQ(StoredIdentity::Id(), guest._id);
        EXPECT_EQ(StoredIdentity::Token(), guest.accessToken);
    }
    EXPECT_EQ(m_requests.Count("PUT"), 1u) << "only the first login";
    EXPECT_TRUE(Await(Handler().ExpressLogin()));
    EXPECT_EQ(Handler().user->_id, guest._id);
}

TEST_F(AccountHandlerTest, ASecondPaymentForWhatIsOnItsWayWaitsForItAndIsChargedNothingMore) {
    LoginAsGuest();
    m_requests.Hold("POST");
    const Task<bool> payments[] = {Handler().PayGems(20, "Choice_a1"), Handler().PayGems(20, "Choice_a1"),
                                   Handler().PayTickets(1, "Ticket_1"), Handler().PayTickets(1, "Ticket_1")};
    EXPECT_TRUE(Handler().IsPaymentOnItsWay("Choice_a1"));
    StepUntil([&] { return m_requests.Count("POST") == 2; });
    m_requests.Clear();
    for (const Task<bool>& payment : payments) EXPECT_TRUE(Await(payment));
    EXPECT_FALSE(Handler().IsPaymentOnItsWay("Choice_a1"));
    EXPECT_EQ(GemsOnServer(), 980);
    EXPECT_EQ(TicketsOnServer(), 999);

    // Both hear nothing when the first hears nothing, and the next try still charges once in all.
    m_requests.Fail("POST", Fault::LoseReply, {.count = 3});
    const Task<bool> unheard[] = {Handler().PayGems(20, "Choice_b1"), Handler().PayGems(20, "Choice_b1")};
    for (const Task<bool>& payment : unheard) EXPECT_FALSE(Await(payment));
    EXPECT_TRUE(Await(Handler().PayGems(20, "Choice_b1")));
    EXPECT_EQ(GemsOnServer(), 960);
    EXPECT_EQ(m_requests.Count("POST"), 6u);
}

TEST_F(AccountHandlerTest, ABrokenLabelDoesNotMakeAPaidSpendLookFailed) {
    LoginAsGuest();
    Handler().onGemsUpdated.Add([](int, bool) { throw std::runtime_error("the label is gone"); });
    EXPECT_TRUE(Await(Handler().ModifyGems(-10)));
}

TEST_F(AccountHandlerTest, AnOldTokenMovesOutOfThePreferencesAndADifferentOneLogsInAgain) {
    LoginAsGuest();
    const User guest = *Handler().user;
    ProtectedStorage::Delete(StoredIdentity::kTokenKey);
    Preferences::SetString(StoredIdentity::kTokenKey, guest.accessToken);
    Restart();

    m_requests.Answer("GET", {.body = R"({"_id": ")" + guest._id + R"(", "platform": "Guest"})"});
    EXPECT_TRUE(Await(Handler().ExpressLogin()));
    EXPECT_FALSE(Preferences::HasKey(StoredIdentity::kTokenKey));
    EXPECT_EQ(m_requests.Count("PUT /users/" + guest._id + "?action=login"), 1);
    EXPECT_EQ(StoredIdentity::Token(), Handler().user->accessToken);
}

TEST_F(AccountHandlerTest, ALogoutForgetsTheIdentityEvenUnderARequest) {
    EXPECT_FALSE(Handler().Logout());
    EXPECT_THROW(Await(Handler().Login("apple")), std::runtime_error);

    LoginAsGuest();
    const Task<> fetch = Handler().FetchCoins();
    EXPECT_TRUE(Handler().Logout());
    Await(fetch);
    EXPECT_FALSE(Handler().user);

    Restart();
    const Task<bool> express = Handler().ExpressLogin();
    EXPECT_TRUE(express.IsDone());
    EXPECT_FALSE(express.Result());
}

}  // namespace
}  // namespace Tandrel::Account
