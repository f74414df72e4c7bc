#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "server/Database.h"
#include "server/Message.h"

namespace Tandrel::Server {

/// Everything under "users": logins, linked providers and wallets. Each request is one transaction.
class Accounts {
public:
    explicit Accounts(const std::filesystem::path& databaseFile);

    Reply Handle(const Request& request);

private:
    /// Who a login or a link says the player is.
    struct Identity {
        std::string platform;
        std::string providerId;
    };

    static Identity ProvenIdentity(const std::string& body);

    Reply Route(const Request& request);
    Reply Login(const Request& request, const std::string& userId);
    std::string ChangeBalance(const Request& request, const std::string& userId, const std::string& currency);
    /// Does `change` the first time that the request's idempotency key is seen, and later repeats its reply, or its
    /// refusal for the balance. A login's key repeats it only to the same request.
    Reply Once(const Request& request, const std::function<std::string()>& change);

    std::string FindOrCreateUser(const Identity& identity);
    void Link(const std::string& userId, const Identity& identity);
    bool IsLinked(const std::string& userId, const Identity& identity);
    /// Linked to some other user, and not to this one. An older database may link one identity to several users.
    bool IsHeldByAnother(const std::string& userId, const Identity& identity);
    bool OwnsToken(const std::string& userId, const std::string& token);
    std::int64_t Balance(const std::string& userId, const std::string& currency);
    std::string UserJson(const std::string& userId, const std::string& token);

    Database m_database;
};

}  // namespace Tandrel::Server
