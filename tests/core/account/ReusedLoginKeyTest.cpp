/*
 * Checks what a refused login leaves behind, first with nothing stored and then with a player
 * already stored. The refusal is scripted on m_requests, and the outcome is read from the handler
 * and from StoredIdentity. A restart at the end shows that the kept identity can still log in.
 */
#include "core/account/AccountHandler.h"
#include "core/account/StoredIdentity.h"
#include "support/ServerTest.h"

namespace Tandrel::Account {
namespace {

using ReusedLoginKeyTest = ServerTest;

TEST_F(ReusedLoginKeyTest, ALoginRefusedForAReusedKeyLogsNobodyInAndKeepsTheStoredPlayer) {
    AccountHandler& handler = *AccountHandler::Instance();
    const Server::Reply reused = Server::RefusalReply({Server::kUnprocessable, Server::kReusedKeyError});
    m_requests.Answer("PUT /users", reused);
    EXPECT_FALSE(Await(handler.Login("guest")));
    EXPECT_EQ(handler.user, nullptr);
    EXPECT_EQ(StoredIdentity::Id(), "");

    m_requests.Clear();
    ASSERT_TRUE(Await(handler.Login("guest")));
    const std::string id = StoredIdentity::Id();
    const std::string token = StoredIdentity::Token();
    // The script was cleared for the good login, so the refusal is set again. It must fail both
    // forms of Login and null the user which that login had set.
    m_requests.Answer("PUT /users", reused);
    EXPECT_FALSE(Await(handler.Login("guest")));
    EXPECT_FALSE(Await(handler.Login("guest", id)));
    EXPECT_EQ(handler.user, nullptr);
    EXPECT_EQ(std::tuple(StoredIdentity::Id(), StoredIdentity::Token(), StoredIdentity::Platform()),
              std::tuple(id, token, std::string("guest")));

    Restart();
    // Instance() is asked again because `handler` was taken before the restart.
    EXPECT_TRUE(Await(AccountHandler::Instance()->ExpressLogin()));
    EXPECT_EQ(AccountHandler::Instance()->user->_id, id);
}

}  // namespace
}  // namespace Tandrel::Account
