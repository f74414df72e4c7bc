/*
 * Runs the whole local server on a temporary folder and checks its accounts, wallets, logins and
 * content through HTTP. Most requests go through the fixture's client, where a refusal comes back
 * as null; some tests use raw exchanges to look at the reply's head. Accounts and remembered
 * replies live in the folder, so a restart in the middle of a test shows what was really stored.
 * Two tests stop the server and write to its database directly, to stand for data left by an
 * earlier version.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "bake/Files.h"
#include "engine/io/HttpClient.h"
#include "server/Database.h"
#include "server/LocalServer.h"
#include "server/Secrets.h"
#include "support/FixtureBook.h"
#include "support/RawClient.h"
#include "support/TemporaryFolder.h"

namespace Tandrel::Server {
namespace {

using nlohmann::json;

class LocalServerTest : public testing::Test {
protected:
    // The path is "users/" and the id, without a leading slash, so it can be put in front of a
    // wallet's name or a query.
    struct Player {
        std::string path;
        std::string token;
    };

    // Sends without waiting: status and body are to be read after Finish(). An empty token or key
    // leaves its header out altogether, which is how a request without credentials is made.
    HttpTransferPtr Start(std::string method, const std::string& path, std::string body = {},
                          const std::string& token = {}, const std::string& key = {}) {
        HttpRequest request{.method = std::move(method), .url = m_server->Url() + "/" + path, .body = std::move(body)};
        request.headers["Content-Type"] = "application/json";
        if (!token.empty()) request.headers["Authorization"] = "Bearer " + token;
        if (!key.empty()) request.headers["Idempotency-Key"] = key;
        return m_http->Send(std::move(request));
    }

    // Waits for all transfers in flight, not just the latest, so several can be started and then
    // finished together.
    void Finish() {
        while (m_http->InFlight() > 0) m_http->Wait(std::chrono::seconds(1));
    }

    /// The reply, or null for a refusal.
    template <class... Arguments>
    json Call(const Arguments&... arguments) {
        // The arguments are those of Start(), in the same order.
        const auto transfer = Start(arguments...);
        Finish();
        EXPECT_NE(transfer->result, HttpTransfer::Result::ConnectionError) << transfer->error;
        // Holds both ways: a success has a body and a refusal has none. A reused login key is
        // refused with a body, so tests of that use Start() and Finish() instead.
        EXPECT_EQ(transfer->body.empty(), transfer->status >= kBadRequest);
        // Looking up a key in the null of a refusal gives null again, so a call that was wrongly
        // refused fails its comparison instead of throwing.
        return transfer->body.empty() ? json() : json::parse(transfer->body);
    }

    // Logs in a new guest, or the same one again if the key was used for this before. A refused
    // login makes at() throw, which ends the test.
    Player Guest(const std::string& key = {}) {
        const json user = Call("PUT", "users?action=login", R"({"platform": "guest"})", "", key);
        return {"users/" + user.at("_id").get<std::string>(), user.at("accessToken")};
    }

    // The id is cut from the digest of `claimed`, so the server accepts the pair when both
    // arguments are the same. Provider("mine", "a guess") names the same identity with a token
    // that does not belong to it.
    static std::string Provider(const std::string& claimed, const std::string& token) {
        return json{{"platform", "fb"}, {"pId", Digest(claimed).substr(0, 24)}, {"accessToken", token}}.dump();
    }

    // The client goes first, so that none of its connections outlives the server. emplace()
    // destroys the old server before it makes the new one, so two never have the folder open at
    // once. The address may change, which is why Start() asks for it each time.
    void Restart() {
        m_http.emplace();
        m_server.emplace(ServerOptions{.dataFolder = m_folder.Path()});
    }

    void SetUp() override { Restart(); }

    // Declared first and so destroyed last, after the client and the server that uses it.
    TemporaryFolder m_folder;
    std::optional<LocalServer> m_server;
    std::optional<HttpClient> m_http;
};

TEST_F(LocalServerTest, RefusesWalletChangesThatAreNotSound) {
    const Player player = Guest();
    // A guest has 1000 gems, so 1001 is one too many, and 2147483000 more would pass 2147483647,
    // the largest 32-bit signed number. The others are negative, fractional, text, beyond 64
    // signed bits, cut off or deeply nested, or name an unknown action or wallet.
    const std::pair<std::string, std::string> refused[] = {
        {"gems?action=spend", R"({"amount": 1001})"},     {"gems?action=spend", R"({"amount": -5})"},
        {"gems?action=add", R"({"amount": 2147483000})"}, {"gems?action=add", R"({"amount": 18446744073709551615})"},
        {"gems?action=add", R"({"amount": 1.5})"},        {"gems?action=add", R"({"amount": "5"})"},
        {"gems?action=add", R"({"amount": 5)"},           {"gems?action=add", std::string(30'000, '[')},
        {"gems?action=steal", R"({"amount": 5})"},        {"pearls?action=add", R"({"amount": 5})"}};
    for (const auto& [target, body] : refused) {
        EXPECT_EQ(Call("POST", player.path + "/" + target, body, player.token), json()) << body.substr(0, 40);
    }
    // Spending exactly 1000 down to 0 shows that none of the refused changes moved the balance.
    EXPECT_EQ(Call("POST", player.path + "/gems?action=spend", R"({"amount": 1000})", player.token)["amount"], 0);
}

TEST_F(LocalServerTest, ConcurrentSpendsNeverOverdraw) {
    const Player player = Guest();
    std::vector<HttpTransferPtr> spends;
    for (int i = 0; i < 40; ++i) {
        // Started without waiting, so that the spends compete for the same balance.
        spends.push_back(Start("POST", player.path + "/coins?action=spend", R"({"amount": 7})", player.token));
    }
    Finish();

    // A guest has 120 coins: 17 spends of 7 take 119 and leave 1, and the other 23 must be
    // refused.
    EXPECT_EQ(std::count_if(spends.begin(), spends.end(), [](auto& spend) { return spend->status == kOk; }), 17);
    EXPECT_EQ(Call("GET", player.path + "/coins", "", player.token)["amount"], 1);
}

TEST_F(LocalServerTest, AKeyIsAppliedOnceEvenAcrossARestartAndNoTokenIsStored) {
    const Player player = Guest("login-key");
    const auto credit = [&](const char* key) {
        return Call("POST", player.path + "/gems?action=add", R"({"amount": 5})", player.token, key)["amount"];
    };
    EXPECT_EQ(credit("first"), 1005);
    EXPECT_EQ(credit("second"), 1010);
    Restart();

    // The repeated key brings back its first answer, 1005, though the balance is 1010 by now; the
    // next line shows that nothing was added again.
    EXPECT_EQ(credit("first"), 1005);
    EXPECT_EQ(Call("GET", player.path, "", player.token)["gems"], 1010);
    // The token comes back after the restart although, as the loop below checks, no file holds it
    // in plain form.
    EXPECT_EQ(Guest("login-key").token, player.token);
    for (const auto& file : Bake::ListFiles(m_folder.Path())) {
        EXPECT_EQ(Bake::ReadFile(m_folder.Path() / file).find(player.token), std::string::npos) << file;
    }
}

TEST_F(LocalServerTest, AKeyRefusedForTheBalanceStaysRefusedWhenTheBalanceWouldAllowIt) {
    const Player player = Guest();
    // Takes the key as an argument, so that a repeat can be sent with exactly the same request.
    const auto change = [&](std::string_view action, int amount, std::string_view key) {
        return Exchange(m_server->Url(),
                        RawRequest(fmt::format("POST /{}/coins?action={} HTTP/1.1", player.path, action),
                                   {"Host: 127.0.0.1", "Authorization: Bearer " + player.token,
                                    fmt::format("Idempotency-Key: {}", key)},
                                   fmt::format(R"({{"amount": {}}})", amount)));
    };
    const auto expectRefused = [](const RawReply& reply) {
        EXPECT_EQ(reply.status, kConflict);
        EXPECT_THAT(reply.head, testing::HasSubstr("\r\nVelvetine-Refusal: balance"));
        EXPECT_EQ(reply.body, "");
    };
    // 200 is more than the 120 coins of a guest. After the credit the balance is 220 and would
    // cover it, so a server that judged the repeat afresh would accept it.
    expectRefused(change("spend", 200, "spend"));
    EXPECT_EQ(json::parse(change("add", 100, "credit").body)["amount"], 220);

    // A late copy, as a held attempt or a relay's retry would send it, and another after a restart.
    expectRefused(change("spend", 200, "spend"));
    Restart();
    expectRefused(change("spend", 200, "spend"));
    // Still 220, not 20: neither repeat was carried out.
    EXPECT_EQ(Call("GET", player.path + "/coins", "", player.token)["amount"], 220);
}

TEST_F(LocalServerTest, ALoginKeyRepeatsItsReplyOnlyToTheSameRequest) {
    const Player guest = Guest("login-key");
    // Each differs from the guest's login in one respect: another body, another query with the
    // same body, and a body with just a null field added. The key is thus bound to the target and
    // the exact content.
    const std::pair<std::string, std::string> others[] = {
        {"users?action=login", Provider("mine", "mine")},
        {"users?action=login&platform=fb", R"({"platform": "guest"})"},
        {"users?action=login", R"({"platform": "guest", "pId": null})"},
    };
    for (const auto& [target, body] : others) {
        const auto transfer = Start("PUT", target, body, "", "login-key");
        Finish();
        EXPECT_EQ(transfer->status, kUnprocessable) << body;
        EXPECT_EQ(transfer->headers.at("velvetine-refusal"), "request");
        EXPECT_EQ(json::parse(transfer->body), json({{"error", kReusedKeyError}}));
    }

    EXPECT_EQ(Guest("login-key").token, guest.token);
    // Without the key the same login works and gives another user, so the refused attempt did not
    // tie this identity to the guest.
    const json provider = Call("PUT", "users?action=login", Provider("mine", "mine"));
    EXPECT_NE("users/" + provider["_id"].get<std::string>(), guest.path);
    EXPECT_EQ(Call("GET", guest.path, "", guest.token)["platform"], "guest");
}

TEST_F(LocalServerTest, AKeyKeptByAnEarlierVersionAnswersAsBefore) {
    // The server has to let go of its database before the files are removed and an older one is
    // put in their place.
    m_server.reset();
    for (const auto& file : Bake::ListFiles(m_folder.Path())) std::filesystem::remove(m_folder.Path() / file);
    const std::string key = "users login old-key";
    const std::string reply = R"({"_id": "0001", "platform": "guest", "accessToken": "kept"})";
    {
        // The inner block closes this database before the server opens it.
        Database earlier(m_folder.Path() / "accounts.sqlite",
                         "CREATE TABLE replies (digest TEXT PRIMARY KEY, sealed TEXT NOT NULL)");
        // The row is found by the key's digest and its reply is sealed with the key. It says
        // nothing of the request it answered.
        earlier.Run("INSERT INTO replies VALUES (?, ?)", {Digest(key), Seal(reply, key)});
    }
    Restart();

    // With no request on record there is nothing to compare, so even a different login gets the
    // kept reply. Keys first used after the restart are held to their request again, as the end of
    // the test shows.
    EXPECT_EQ(Call("PUT", "users?action=login", Provider("mine", "mine"), "", "old-key"), json::parse(reply));
    EXPECT_EQ(Guest("old-key").token, "kept");
    const Player guest = Guest("new-key");
    EXPECT_EQ(Guest("new-key").token, guest.token);
    const auto reused = Start("PUT", "users?action=login", Provider("mine", "mine"), "", "new-key");
    Finish();
    EXPECT_EQ(reused->status, kUnprocessable);
}

TEST_F(LocalServerTest, AUserIsReachedOnlyWithTheirOwnTokenOrLinkedIdentity) {
    const Player player = Guest();
    // No token at all, and a valid token of somebody else.
    for (const std::string& token : {std::string(), Guest().token}) {
        EXPECT_EQ(Call("GET", player.path, "", token), json());
        EXPECT_EQ(Call("POST", player.path + "/gems?action=spend", R"({"amount": 1})", token), json());
        EXPECT_EQ(Call("PUT", player.path + "?action=login", R"({"platform": "guest"})", token), json());
        EXPECT_EQ(Call("PUT", player.path + "?action=login", Provider("mine", "mine"), token), json());
        EXPECT_EQ(Call("PUT", player.path + "?action=loginupdate", Provider("mine", "mine"), token), json());
    }

    // Linking changes the platform but keeps the user and the token, so the player stays logged
    // in.
    json linked = Call("PUT", player.path + "?action=loginupdate", Provider("mine", "mine"), player.token);
    EXPECT_EQ(linked["accessToken"], player.token);
    EXPECT_EQ(linked["platform"], "fb");
    EXPECT_EQ(Call("PUT", "users?action=login", Provider("mine", "a guess")), json());
    EXPECT_EQ(Call("PUT", "users/?action=login", Provider("mine", "mine"))["_id"], linked["_id"]);
    // The same call without a token was refused in the loop above; now the linked identity vouches
    // for the user.
    EXPECT_EQ(Call("PUT", player.path + "?action=login", Provider("mine", "mine"))["_id"], linked["_id"]);
}

TEST_F(LocalServerTest, AnIdentityHeldByAnotherUserIsNotLinkedAgainAndARelinkGoesOn) {
    const Player first = Guest();
    const Player second = Guest();
    const auto link = [&](const Player& player) {
        return Exchange(m_server->Url(), RawRequest(fmt::format("PUT /{}?action=loginupdate HTTP/1.1", player.path),
                                                    {"Host: 127.0.0.1", "Authorization: Bearer " + player.token,
                                                     "Content-Type: application/json"},
                                                    Provider("mine", "mine")));
    };
    const auto expectLinked = [](const RawReply& reply) {
        EXPECT_EQ(reply.status, kOk);
        EXPECT_EQ(json::parse(reply.body)["platform"], "fb");
    };
    const auto expectRefused = [](const RawReply& reply) {
        EXPECT_EQ(reply.status, kConflict);
        EXPECT_THAT(reply.head, testing::HasSubstr("\r\nVelvetine-Refusal: identity\r\n"));
        EXPECT_EQ(reply.body, "");
    };
    // The path of the user that this identity logs in as, to be compared with a player's.
    const auto loginsAs = [&]() {
        return "users/" + Call("PUT", "users?action=login", Provider("mine", "mine"))["_id"].get<std::string>();
    };
    expectLinked(link(first));
    expectRefused(link(second));
    EXPECT_EQ(Call("GET", second.path, "", second.token)["platform"], "guest");
    EXPECT_EQ(Call("PUT", second.path + "?action=login", Provider("mine", "mine")), json());
    // Linking again what is already one's own succeeds, so a repeated request does no harm.
    expectLinked(link(first));
    EXPECT_EQ(loginsAs(), first.path);

    // A database of an earlier version, which linked the identity to the second user as well.
    m_server.reset();
    {
        Database earlier(m_folder.Path() / "accounts.sqlite", "");
        // Leaves the identity with two users. substr(6) drops "users/" and keeps the id.
        earlier.Run("INSERT INTO identities VALUES ('fb', ?, ?)",
                    {Digest("mine").substr(0, 24), second.path.substr(6)});
    }
    Restart();
    // The second user now holds the identity too, so their link counts as a repeat; logging in
    // still leads to the first, and a third user is refused.
    expectLinked(link(second));
    EXPECT_EQ(loginsAs(), first.path);
    expectRefused(link(Guest()));
}

TEST_F(LocalServerTest, ExpandsOnRequestAndServesNothingOutsideItsFolders) {
    const FixtureBook book{.scripts = {"[]"}};
    Publish(*m_server, book);

    EXPECT_TRUE(Call("GET", "books/" + book.id)["category"].is_string());
    // Without the parameter a category is a plain string; when named here it is replaced by the
    // object it stands for.
    json populated = Call("GET", "books/" + book.id + "?populates[]=category&populates[]=status");
    EXPECT_EQ(populated["category"]["name"], "Drama");
    EXPECT_EQ(populated["status"]["published"], true);
    EXPECT_EQ(Call("GET", "remote-config")["Min_Version_Android"], "1.0.0");

    // The book has one script, so there is no chapter 2. %2e is a dot and %2f a slash: once
    // decoded, these paths would climb out of the bundles folder. The last is a name of 8000
    // letters.
    for (const std::string& path : {"books/" + book.id + "/chapters/2", std::string("books/unknown"),
                                    std::string("bundles/%2e%2e/documents.json"), std::string("bundles/..%2f../x"),
                                    std::string("documents.json"), std::string(8000, 'a')}) {
        EXPECT_EQ(Call("GET", path), json()) << path.substr(0, 40);
    }
}

TEST_F(LocalServerTest, ASecondServerCannotTakeThePort) {
    // The port is what follows the last colon of the address; the fixture's server is still
    // listening on it.
    const int port = std::stoi(m_server->Url().substr(m_server->Url().rfind(':') + 1));
    EXPECT_THROW(LocalServer({.dataFolder = m_folder.Path(), .port = port}), std::runtime_error);
}

}  // namespace
}  // namespace Tandrel::Server
