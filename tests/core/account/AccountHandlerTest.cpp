/*
 * Drives the account handler against a local server through logins, wallet changes and restarts,
 * and checks which player and token stay stored when something goes wrong. A typical test logs in
 * as a guest, copies the user, sets a rule in m_requests that loses, holds or replaces replies,
 * restarts, and awaits ExpressLogin, which logs the stored player in again. The token lies in the
 * protected storage under a name made from the player's id, so the checks often compare id and
 * token together.
 */
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "bake/Files.h"
#include "core/account/AccountHandler.h"
#include "core/account/ReplacedIdentities.h"
#include "core/account/StoredIdentity.h"
#include "core/api/ApiHandler.h"
#include "core/app/PreferenceKeys.h"
#include "engine/io/Application.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/io/ProtectedStorage.h"
#include "support/PreferencesLock.h"
#include "support/ServerTest.h"

namespace Tandrel::Account {
namespace {

using testing::ElementsAre;
using testing::Pair;

class AccountHandlerTest : public ServerTest {
protected:
    static AccountHandler& Handler() { return *AccountHandler::Instance(); }

    // ASSERT needs a function that returns void, and ends this helper alone, not the test that
    // called it.
    void LoginAsGuest() { ASSERT_TRUE(Await(Handler().Login("GUEST"))); }

    // Fetches first, so the number is the server's and not the one the handler kept after its last
    // change. A user must be logged in, since user is dereferenced.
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
    // A copy, because it is compared with the user that the handler holds after the restart.
    const User guest = *Handler().user;
    std::vector<std::pair<int, bool>> gemEvents;
    Handler().onGemsUpdated.Add([&](int amount, bool isFetch) { gemEvents.emplace_back(amount, isFetch); });
    // The wallet starts with 1000 gems and 1000 tickets: 1000 - 920 = 80 and 1000 - 994 = 6 go
    // through, while taking 81 from the 80 left is refused. INT_MIN is refused too; it has no
    // positive counterpart in an int, so negating it would overflow.
    EXPECT_TRUE(Await(Handler().ModifyGems(-920)));
    EXPECT_TRUE(Await(Handler().ModifyTickets(-994)));
    EXPECT_TRUE(Await(Handler().ModifyCoins(5)));
    EXPECT_FALSE(Await(Handler().ModifyGems(-81)));
    EXPECT_FALSE(Await(Handler().ModifyGems(INT_MIN)));
    Await(Handler().FetchGems());
    // The two refused changes raise no event. The flag tells a change, false, from a fetch, true.
    EXPECT_THAT(gemEvents, ElementsAre(Pair(80, false), Pair(80, true)));

    Restart();
    // Counting starts after the restart, so the one request allowed below is that of ExpressLogin.
    const auto requestsBefore = m_requests.Count("/");
    Handler().onLoggedIn.Add([](const User&) { ADD_FAILURE() << "an express login is no new login"; });
    EXPECT_TRUE(Await(Handler().ExpressLogin()));
    EXPECT_EQ(m_requests.Count("/"), requestsBefore + 1);
    const User& back = *Handler().user;
    EXPECT_EQ(std::tie(back._id, back.gems, back.tickets, back.coins), std::tuple(guest._id, 80, 6, 125));

    Quit();
    // The token must not be readable in any file of the data folder, which is searched after
    // quitting so that what is written at the end counts too.
    for (const auto& file : Bake::ListFiles(m_dataFolder.Path())) {
        EXPECT_EQ(Bake::ReadFile(m_dataFolder.Path() / file).find(guest.accessToken), std::string::npos) << file;
    }
}

TEST_F(AccountHandlerTest, AChangeWhoseReplyIsLostCountsOnce) {
    LoginAsGuest();
    // The first try loses its reply and the second is cut short, so it takes a third to succeed. A
    // balance of 990, not 980 or 970, shows that the repeated request was counted once.
    m_requests.Fail("POST", Fault::LoseReply, {.count = 1});
    m_requests.Fail("POST", Fault::CutShort, {.count = 1});
    EXPECT_TRUE(Await(Handler().ModifyGems(-10)));
    EXPECT_EQ(GemsOnServer(), 990);

    const std::string key = Api::ApiHandler::NewIdempotencyKey();
    // Three lost replies use up the tries of one call, which then reports false although the
    // server may have counted the change. The same key after the restart makes the second call the
    // same change: 990 + 50 = 1040, not 1090.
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
    // Without a user a change throws instead of returning false.
    EXPECT_THROW(Await(Handler().ModifyGems(1)), std::runtime_error);

    LoginAsGuest();
    const std::string id = StoredIdentity::Id();
    // No amount, an amount of the wrong type, and 2 to the power of 32, which does not fit an int
    // and would be cut to 0. The change reports false, the fetch throws, and the 1000 gems held
    // locally stay as they were.
    for (const char* reply : {R"({"message": "Bad gateway"})", R"({"amount": "5"})", R"({"amount": 4294967296})"}) {
        // One answer is for the change and one for the fetch.
        m_requests.Answer("/gems", {.body = reply}, {.count = 2});
        EXPECT_FALSE(Await(Handler().ModifyGems(-1)));
        EXPECT_THROW(Await(Handler().FetchGems()), std::runtime_error);
        EXPECT_EQ(Handler().user->gems, 1000);
    }
}

TEST_F(AccountHandlerTest, NothingButOurServersRefusalOfThatPlayerReplacesTheStoredOne) {
    UseGateway();
    LoginAsGuest();
    const User stored = *Handler().user;
    // The first reply names another player; the second names the stored one but has an empty
    // token. Each breaks one condition for being stored.
    const std::string other = R"({"_id": "6761ffffffffffffffffffff", "platform": "guest", "accessToken": "x"})";
    const std::string tokenless = R"({"_id": ")" + stored._id + R"(", "platform": "guest", "accessToken": ""})";
    TemporaryFolder otherFolder;
    Server::LocalServer otherServer({.dataFolder = otherFolder.Path()});
    // Answers in the gateway between the game and the server, while fromOurServer answers in the
    // server's own place. Both return a rule to be run later, so they capture the reply by value.
    const auto onTheWay = [this](Server::Reply reply) {
        return [this, reply] { m_gateway->Answer("GET /users/", reply); };
    };
    const auto fromOurServer = [this](std::string body) {
        return [this, body] { m_requests.Answer("GET /users/", {.body = body}); };
    };
    // The rules are run one at a time, each after a restart, and are cleared before the checks, so
    // no case inherits another's answer.
    const std::pair<const char*, std::function<void()>> kAnswers[] = {
        {"an unmarked 401", onTheWay({.status = 401})},
        {"a portal's page", onTheWay({.status = 401, .body = "<html>Sign in</html>", .contentType = "text/html"})},
        {"a proxy's 404 page", onTheWay({.status = 404, .body = "<html>Not found</html>", .contentType = "text/html"})},
        {"a 403", onTheWay({.status = 403})},
        {"a 400", onTheWay({.status = 400})},
        {"a 405", onTheWay({.status = 405})},
        {"a 407", onTheWay({.status = 407})},
        {"a mark of another refusal", onTheWay({.status = 401, .headers = {{Server::kRefusalHeader, "balance"}}})},
        {"a redirect to a server that would refuse", [&] { m_gateway->Redirect("GET /users/", otherServer.Url()); }},
        {"{}", fromOurServer("{}")},
        {"[]", fromOurServer("[]")},
        {"another player", fromOurServer(other)},
        {"a player without a token", fromOurServer(tokenless)},
    };
    for (const auto& [what, rule] : kAnswers) {
        SCOPED_TRACE(what);
        Restart();
        rule();
        EXPECT_ANY_THROW(Await(Handler().ExpressLogin()));
        m_requests.Clear();
        m_gateway->Clear();
        EXPECT_FALSE(Handler().user);
        EXPECT_EQ(std::pair(StoredIdentity::Id(), StoredIdentity::Token()), std::pair(stored._id, stored.accessToken));
    }
    // A PUT here would be a login, so the count shows that none of the failures led to a new
    // guest.
    EXPECT_EQ(m_requests.Count("PUT"), 1u) << "only the first login";

    // A login stores only the player asked for, or a new one of our server's, with a token.
    for (const std::string& reply : {other, tokenless, std::string("{}")}) {
        m_requests.Answer("PUT", {.body = reply}, {.count = 2});
        EXPECT_FALSE(Await(Handler().Login("guest", stored._id)));
        EXPECT_EQ(StoredIdentity::Id(), stored._id);
    }
    // Without an id in the request a reply may bring a new player, but one without a token is
    // still not stored.
    m_requests.Answer("PUT", {.body = tokenless});
    EXPECT_FALSE(Await(Handler().Login("guest")));
    m_requests.Clear();
    EXPECT_EQ(std::pair(StoredIdentity::Id(), StoredIdentity::Token()), std::pair(stored._id, stored.accessToken));
    EXPECT_TRUE(Await(Handler().ExpressLogin()));
    EXPECT_EQ(Handler().user->_id, stored._id);
}

/// The records that replaced players left in the protected storage, read, and how many there are in all: those of
/// an earlier key cannot be read.
std::pair<std::vector<nlohmann::json>, std::size_t> RecordsSetAside(const std::filesystem::path& dataFolder) {
    std::vector<nlohmann::json> records;
    std::size_t count = 0;
    std::error_code error;
    // With the error code a missing folder gives an empty range instead of an exception, so the
    // result is no records and a count of 0.
    for (const auto& file : std::filesystem::directory_iterator(dataFolder / "protected/replaced", error)) {
        // Counted before reading, so that records sealed with a lost key count as well.
        ++count;
        const auto text = ProtectedStorage::Get("replaced/" + file.path().stem().string());
        if (text) records.push_back(nlohmann::json::parse(*text));
    }
    return {records, count};
}

// Writes two lower-case digits for a byte, so 0x0a gives 0a. Reading the bytes as unsigned keeps
// those from 0x80 up from becoming negative numbers.
std::string Hex(std::string_view bytes) {
    std::string hex;
    for (const unsigned char byte : bytes) hex += fmt::format("{:02x}", byte);
    return hex;
}

TEST_F(AccountHandlerTest, APlayerWhomTheServerRefusesOrWhoseTokenIsLostIsSetAsideForANewGuest) {
    // Three ways to lose the token: a value that the server does not accept, a missing key file,
    // so that nothing sealed with it opens, and a sealed value damaged by one bit. The texts are
    // also the reasons expected in the records.
    const std::pair<const char*, std::function<void(const std::filesystem::path&)>> kCauses[] = {
        {"the server refused it",
         [](const auto&) {
             ProtectedStorage::Set(StoredIdentity::TokenName(StoredIdentity::Id()), "0123");
             // An earlier run set the player aside for a guest, and ended before it could store the guest.
             ReplacedIdentities::SetAside("6761ffffffffffff", "the server refused it");
         }},
        {"its token cannot be read", [](const auto& folder) { std::filesystem::remove(folder / "protected/key"); }},
        {"its token cannot be read",
         [](const auto&) {
             const std::string name = StoredIdentity::TokenName(StoredIdentity::Id());
             std::string sealed = ProtectedStorage::Sealed(name).value();
             sealed.back() ^= 1;
             // Written as a file, since Set would seal the damaged bytes anew and they would open
             // again.
             Files::WriteWhole(Application::DataFolder() + "/protected/" + name + ".secret", sealed);
         }},
    };
    std::set<std::string> replaced;
    for (const auto& [why, cause] : kCauses) {
        SCOPED_TRACE(why);
        LoginAsGuest();
        const User old = *Handler().user;
        replaced.insert(old._id);
        // Two purposes carry the old player's id, one at the end and one before a suffix; the
        // third names no player. The first two must move into the record and the third must stay.
        for (const std::string& purpose :
             {"Exchange_1_" + old._id, "Exchange_2_" + old._id + "_7", std::string("Choice_a1")}) {
            Preferences::SetString(App::Keys::PaymentInDoubt(purpose), "k-" + purpose);
        }
        Restart();
        cause(m_dataFolder.Path());
        // Taken after the cause, because the record must hold the sealed bytes as they stood when
        // the player was replaced, damaged or not.
        const auto sealedToken = ProtectedStorage::Sealed(StoredIdentity::TokenName(old._id));

        EXPECT_TRUE(Await(Handler().ExpressLogin()));
        const User guest = *Handler().user;
        EXPECT_NE(guest._id, old._id);
        EXPECT_EQ(std::pair(StoredIdentity::Id(), StoredIdentity::Token()), std::pair(guest._id, guest.accessToken));
        EXPECT_TRUE(Preferences::HasKey(App::Keys::PaymentInDoubt("Choice_a1"))) << "it names no player";
        EXPECT_FALSE(Preferences::HasKey(App::Keys::PaymentInDoubt("Exchange_1_" + old._id)));
        EXPECT_FALSE(Preferences::HasKey(App::Keys::PaymentInDoubt("Exchange_2_" + old._id + "_7")));
        for (const char* currency : {"gems", "tickets"}) {
            // The cut is noted as a payment in doubt for the new guest and is not yet taken: the
            // balance below is 1000 - 20 = 980.
            EXPECT_TRUE(Preferences::HasKey(App::Keys::PaymentInDoubt(App::Keys::FirstRunCut(currency, guest._id))));
        }
        const auto records = RecordsSetAside(m_dataFolder.Path()).first;
        // Searched by id, as a folder is listed in no fixed order and readable records of earlier
        // rounds may lie beside this one.
        const auto record = std::ranges::find_if(records, [&](const auto& each) { return each["id"] == old._id; });
        ASSERT_NE(record, records.end());
        EXPECT_EQ((*record)["replacedBy"], guest._id);
        EXPECT_EQ((*record)["why"], why);
        EXPECT_EQ((*record)["server"], m_server.Url());
        EXPECT_EQ((*record)["sealedToken"], Hex(sealedToken.value()));
        EXPECT_FALSE(ProtectedStorage::Sealed(StoredIdentity::TokenName(old._id))) << "it was moved";
        EXPECT_EQ((*record)["paymentsInDoubt"].size(), 2u);
        EXPECT_EQ((*record)["paymentsInDoubt"][App::Keys::PaymentInDoubt("Exchange_1_" + old._id)],
                  "k-Exchange_1_" + old._id);
        EXPECT_EQ(TimesLogged(old.accessToken) + TimesLogged(guest.accessToken), 0u);
        // It belongs to no player, so the replacement leaves it and the test removes it itself.
        Preferences::DeleteKey(App::Keys::PaymentInDoubt("Choice_a1"));

        // The new guest's wallet works, and the next launch keeps it.
        EXPECT_TRUE(Await(Handler().PayGems(20, "Choice_b1")));
        EXPECT_EQ(GemsOnServer(), 980);
        Restart();
        EXPECT_TRUE(Await(Handler().ExpressLogin()));
        EXPECT_EQ(Handler().user->_id, guest._id);
        // Leaves no stored player, so the next round starts with a guest of its own.
        Handler().Logout();
    }
    // A logout forgets the player, and never what was set aside.
    EXPECT_EQ(RecordsSetAside(m_dataFolder.Path()).second, replaced.size());
    EXPECT_EQ(TimesLogged("so a new guest logs in in that player's place"), 3u);
}

TEST_F(AccountHandlerTest, ATokenKeptAmongThePreferencesIsSealedIntoTheRecordOfItsReplacedPlayer) {
    LoginAsGuest();
    const User old = *Handler().user;
    // As the first versions kept it.
    ProtectedStorage::Delete(StoredIdentity::TokenName(old._id));
    Preferences::SetString(StoredIdentity::kTokenKey, old.accessToken);
    Restart();

    // The token cannot be sealed: nothing is replaced.
    const auto unwritable =
        m_dataFolder.Path() / "protected" / (StoredIdentity::TokenName(old._id) + ".secret.partial");
    // A directory under the name of the partial file makes the sealing fail before anything is
    // moved, so the id, the token and the empty list of records must be as before.
    std::filesystem::create_directories(unwritable);
    EXPECT_ANY_THROW(Await(Handler().LoginAsNewGuestInPlaceOfStored("the first run is not over")));
    EXPECT_FALSE(Handler().user);
    EXPECT_EQ(StoredIdentity::Id(), old._id);
    EXPECT_EQ(Preferences::GetString(StoredIdentity::kTokenKey), old.accessToken);
    EXPECT_EQ(RecordsSetAside(m_dataFolder.Path()).second, 0u);
    std::filesystem::remove(unwritable);

    EXPECT_TRUE(Await(Handler().LoginAsNewGuestInPlaceOfStored("the first run is not over")));
    EXPECT_NE(StoredIdentity::Id(), old._id);
    EXPECT_FALSE(Preferences::HasKey(StoredIdentity::kTokenKey));
    const auto records = RecordsSetAside(m_dataFolder.Path()).first;
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records.front()["id"], old._id);
    // What the record holds opens as that token.
    ASSERT_TRUE(records.front()["sealedToken"].is_string());
    const std::string hex = records.front()["sealedToken"];
    std::string sealed;
    // Two hex digits make one byte, so 0a becomes 10.
    for (std::size_t at = 0; at + 1 < hex.size(); at += 2) {
        sealed += static_cast<char>(std::stoi(hex.substr(at, 2), nullptr, 16));
    }
    // The bytes go straight into a file, as Set would seal them a second time. Get then opens them
    // under a name other than the one they were sealed for.
    Files::WriteWhole(m_dataFolder.Path() / "protected" / "opened.secret", sealed);
    EXPECT_EQ(ProtectedStorage::Get("opened"), old.accessToken);
    EXPECT_FALSE(WasLogged(old.accessToken));
}

TEST_F(AccountHandlerTest, APlayerIsStoredWholeOrNotAtAllWhenThePreferencesCannotBeSaved) {
    LoginAsGuest();
    const User stored = *Handler().user;
    const std::string doubt = App::Keys::PaymentInDoubt("Exchange_1_" + stored._id);
    Preferences::SetString(doubt, "k-1");
    Preferences::SetInt(App::Keys::kLoginFacebook, 1);
    // Takes the token as an argument, since the two cases leave different ones stored.
    const auto expectKept = [&](const std::string& token) {
        EXPECT_EQ(std::pair(StoredIdentity::Id(), StoredIdentity::Token()), std::pair(stored._id, token));
        EXPECT_EQ(Preferences::GetString(doubt), "k-1");
        EXPECT_EQ(Preferences::GetInt(App::Keys::kLoginFacebook), 1);
        // The id of a guest that could not be stored is unknown here, so the check looks for the
        // prefix among the keys instead of asking for one key.
        for (const auto& [key, value] : Preferences::All()) {
            EXPECT_FALSE(key.starts_with(App::Keys::PaymentInDoubt("FirstRunCut_"))) << key << " is a new guest's cut";
        }
    };
    const auto refuseToken = [] { ProtectedStorage::Set(StoredIdentity::TokenName(StoredIdentity::Id()), "0123"); };
    // Another player's login, and a new guest's in the place of a player whom the server refuses.
    const std::tuple<const char*, std::function<void()>, std::function<Task<bool>()>, std::string> kLogins[] = {
        {"a login of another player", [] {}, [] { return Handler().Login("guest"); }, stored.accessToken},
        {"a new guest in its place", refuseToken, [] { return Handler().ExpressLogin(); }, "0123"},
    };
    for (const auto& [what, prepare, login, token] : kLogins) {
        SCOPED_TRACE(what);
        Restart();
        prepare();
        {
            // The lock ends with this block, so the restart below runs with writable preferences.
            // The stored state is checked under the lock and again after that restart, when it has
            // to come from the disk.
            const PreferencesLock lock(m_dataFolder.Path());
            EXPECT_ANY_THROW(Await(login()));
            EXPECT_FALSE(Handler().user);
            expectKept(token);
        }
        Restart();
        expectKept(token);
    }
    // The refused player was kept whole, so it is replaced once the disk takes the new guest.
    EXPECT_TRUE(Await(Handler().ExpressLogin()));
    EXPECT_NE(StoredIdentity::Id(), stored._id);
    EXPECT_FALSE(Preferences::HasKey(doubt));
}

TEST_F(AccountHandlerTest, AnIdentityIsKeptWhenTheServerIsNotHeardOrFails) {
    LoginAsGuest();
    const User guest = *Handler().user;
    // None of these faults is a refusal of the player by the server, so the login throws, and id
    // and token stay.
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

    // A token that is there and cannot be read for now says nothing of it either.
    Restart();
    const auto file = m_dataFolder.Path() / "protected" / (StoredIdentity::TokenName(guest._id) + ".secret");
    const std::string sealed = Files::Read(file).value();
    std::filesystem::remove(file);
    // A directory in the file's place is there and yet cannot be read, unlike the missing key and
    // the damaged bytes that lead to a new guest. It has to go before the sealed bytes can be
    // written back.
    std::filesystem::create_directory(file);
    EXPECT_ANY_THROW(Await(Handler().ExpressLogin()));
    std::filesystem::remove(file);
    Files::WriteWhole(file, sealed);

    EXPECT_EQ(m_requests.Count("PUT"), 1u) << "only the first login";
    EXPECT_TRUE(Await(Handler().ExpressLogin()));
    EXPECT_EQ(Handler().user->_id, guest._id);
}

TEST_F(AccountHandlerTest, ASecondPaymentForWhatIsOnItsWayWaitsForItAndIsChargedNothingMore) {
    LoginAsGuest();
    // Holding the requests keeps the first payments open while the second ones start.
    m_requests.Hold("POST");
    const Task<bool> payments[] = {Handler().PayGems(20, "Choice_a1"), Handler().PayGems(20, "Choice_a1"),
                                   Handler().PayTickets(1, "Ticket_1"), Handler().PayTickets(1, "Ticket_1")};
    EXPECT_TRUE(Handler().IsPaymentOnItsWay("Choice_a1"));
    // Four calls make two requests, one for each purpose. Clear then lets them go, and both
    // callers of a purpose get the result of its one request.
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
    // Two held requests, three with lost replies and one that succeeds make 6. A request of its
    // own for a second caller would show here.
    EXPECT_EQ(m_requests.Count("POST"), 6u);
}

TEST_F(AccountHandlerTest, ABrokenLabelDoesNotMakeAPaidSpendLookFailed) {
    LoginAsGuest();
    // The exception of a listener must not reach the caller, who would take a change that the
    // server has made for a failed one.
    Handler().onGemsUpdated.Add([](int, bool) { throw std::runtime_error("the label is gone"); });
    EXPECT_TRUE(Await(Handler().ModifyGems(-10)));
}

TEST_F(AccountHandlerTest, ATokenOfAnEarlierVersionIsReadAndADifferentOneLogsInAgain) {
    LoginAsGuest();
    const User guest = *Handler().user;
    const std::function<void()> kEarlierForms[] = {
        [&] { Preferences::SetString(StoredIdentity::kTokenKey, guest.accessToken); },
        [&] { ProtectedStorage::Set(StoredIdentity::kTokenKey, guest.accessToken); },
    };
    for (const auto& storeAsBefore : kEarlierForms) {
        // The current form is deleted first, so the token read below can have come from the
        // earlier form alone.
        ProtectedStorage::Delete(StoredIdentity::TokenName(guest._id));
        storeAsBefore();
        Restart();
        EXPECT_EQ(StoredIdentity::Token(), guest.accessToken);
        EXPECT_FALSE(Preferences::HasKey(StoredIdentity::kTokenKey));
    }

    // The player is the same and the token is not, so ExpressLogin logs in again with the stored
    // id and keeps the token of that second reply.
    m_requests.Answer("GET", {.body = R"({"_id": ")" + guest._id + R"(", "platform": "Guest", "accessToken": "old"})"});
    EXPECT_TRUE(Await(Handler().ExpressLogin()));
    EXPECT_EQ(m_requests.Count("PUT /users/" + guest._id + "?action=login"), 1);
    EXPECT_EQ(StoredIdentity::Token(), Handler().user->accessToken);
    EXPECT_FALSE(ProtectedStorage::Sealed(StoredIdentity::kTokenKey));
}

TEST_F(AccountHandlerTest, ALogoutForgetsTheIdentityEvenUnderARequest) {
    EXPECT_FALSE(Handler().Logout());
    EXPECT_THROW(Await(Handler().Login("apple")), std::runtime_error);

    LoginAsGuest();
    // Started and not awaited, so the logout comes while the request is open. Its end must not
    // bring the user back.
    const Task<> fetch = Handler().FetchCoins();
    EXPECT_TRUE(Handler().Logout());
    Await(fetch);
    EXPECT_FALSE(Handler().user);

    Restart();
    // With no stored player the login ends at once: the task is done before the game has taken a
    // step.
    const Task<bool> express = Handler().ExpressLogin();
    EXPECT_TRUE(express.IsDone());
    EXPECT_FALSE(express.Result());
}

}  // namespace
}  // namespace Tandrel::Account
