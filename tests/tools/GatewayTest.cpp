/*
 * Tests what the client hears when a gateway stands between it and the server. The fixture logs a
 * guest in and the tests ask for that account's record, while rules on m_gateway answer, redirect
 * or pass on the request. Get gives what was heard together with whether a record arrived, and
 * m_requests counts what reached the server itself.
 */
#include "core/account/AccountHandler.h"
#include "core/account/User.h"
#include "core/api/ApiHandler.h"
#include "core/content/Book.h"
#include "support/ServerTest.h"

namespace Tandrel::Drive {
namespace {

using Api::ApiHandler;

/// The client's hearing of what comes back through a gateway: only our server's own refusal, straight from the
/// configured address, is one.
class GatewayTest : public ServerTest {
protected:
    GatewayTest() {
        UseGateway();
        EXPECT_TRUE(Await(Account::AccountHandler::Instance()->Login("guest")));
        m_userPath = "users/" + Account::AccountHandler::Instance()->user->_id;
    }

    /// What the client heard of a GET of the path, and whether it gave a record.
    std::pair<ApiHandler::Heard, bool> Get(const std::string& path) {
        // Shared with the request, which fills it in, so it is read only after Await has returned.
        const auto heard = std::make_shared<ApiHandler::Heard>();
        const bool isRecord = Await(ApiHandler::Configured().Hear(heard).GetOne<Account::User>(path)) != nullptr;
        return {*heard, isRecord};
    }

    TemporaryFolder m_otherFolder;
    // A second server with a data folder of its own, which does not hold the first one's guest.
    Server::LocalServer m_other{{.dataFolder = m_otherFolder.Path()}};
    std::string m_userPath;
};

TEST_F(GatewayTest, OnlyOurServersMarkStraightFromTheConfiguredAddressIsARefusal) {
    struct Case {
        const char* what;
        std::function<void()> rule;
        int status;
        bool isRefusal;
    };
    const Case kCases[] = {
        {"passed on", [] {}, 200, false},
        {"a portal's page", [this] { m_gateway->Answer("GET /users/", {.status = 401, .body = "<h1>Sign in</h1>"}); },
         401, false},
        {"an unmarked 401", [this] { m_gateway->Answer("GET /users/", {.status = 401}); }, 401, false},
        {"a redirect", [this] { m_gateway->Redirect("GET /users/", m_other.Url()); }, 302, false},
        {"another of our servers", [this] { m_gateway->PassTo("GET /users/", m_other); }, 401, true},
    };
    for (const Case& test : kCases) {
        SCOPED_TRACE(test.what);
        // Without this, the rule of the case before would still be in place.
        m_gateway->Clear();
        test.rule();
        const auto [heard, isRecord] = Get(m_userPath);
        EXPECT_EQ(heard.status, test.status);
        EXPECT_EQ(isRecord, test.status == 200);
        EXPECT_EQ(ApiHandler::IsOurRefusal(heard, ApiHandler::kPlayerRefusalStatus, ApiHandler::kRefusedPlayer),
                  test.isRefusal);
    }
    // The last case is answered by m_other, whose requests are not in this count.
    EXPECT_EQ(m_requests.Count("GET /users/"), 1u) << "only what was passed on reached the server";
}

TEST_F(GatewayTest, AContentRedirectIsFollowedAndAnAccountsIsSilence) {
    m_gateway->Redirect("GET /books/", m_server.Url());
    const auto heard = std::make_shared<ApiHandler::Heard>();
    // No book has this id, so the 404 shows that the redirect was followed to the server.
    Await(ApiHandler::Configured().Hear(heard).GetOneById<Content::Book>("books", "unknown"));
    EXPECT_EQ(heard->status, 404);
    EXPECT_FALSE(heard->isDirect) << "the reply came from elsewhere";

    m_gateway->Redirect("GET /users/", m_server.Url());
    // The redirect leads to the right server, so following it would give a record and a counted
    // request.
    const auto [user, isRecord] = Get(m_userPath);
    EXPECT_FALSE(isRecord) << "the account's own address is not followed";
    EXPECT_EQ(m_requests.Count("GET /users/"), 0u);
    EXPECT_EQ(m_gateway->Requests("GET /users/").size(), 3u) << "each attempt asked the gateway";
}

}  // namespace
}  // namespace Tandrel::Drive
