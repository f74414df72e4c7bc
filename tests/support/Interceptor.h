#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "drive/RequestRules.h"
#include "server/LocalServer.h"

namespace Tandrel {

/// What happens to an intercepted request.
enum class Fault {
    /// The server does nothing, and answers with an error status and no body.
    Refuse,
    /// The server does nothing, and a gateway answers with 502 and a JSON body.
    ErrorPage,
    /// The server acts, and none of its reply's body arrives.
    LoseReply,
    /// The server acts, and half of its reply's body arrives.
    CutShort,
};

/// Answers to a change of the wallet that refuse nothing of it, though each looks like a refusal: a gateway's page, a
/// 409 without our server's mark, and our server's own refusals of something other than the balance.
std::vector<Server::Reply> RepliesThatRefuseNoChange();

/// Watches a server's requests and spoils chosen ones, for as long as it lives.
///
/// A pattern matches a request whose line ("POST /users/1/gems?action=spend") contains it.
class Interceptor {
public:
    explicit Interceptor(Server::LocalServer& server);
    ~Interceptor();

    void Fail(std::string pattern, Fault fault, Turns turns = {});
    /// Answers in the server's place.
    void Answer(std::string pattern, Server::Reply reply, Turns turns = {});
    /// Keeps the requests that match waiting, before the server acts on them, until `Clear`.
    void Hold(std::string pattern);
    /// Lets the held requests go on to the other rules.
    void Release();
    /// Drops every rule.
    void Clear();

    std::vector<Server::Request> Requests(std::string_view pattern = {}) const;
    std::size_t Count(std::string_view pattern) const { return Requests(pattern).size(); }

private:
    struct State;

    Server::LocalServer& m_server;
    std::shared_ptr<State> m_state;
};

}  // namespace Tandrel
