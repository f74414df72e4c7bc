#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "drive/RequestRules.h"
#include "server/Message.h"

namespace Tandrel::Server {
class Listener;
class LocalServer;
}  // namespace Tandrel::Server

namespace Tandrel::Drive {

/// Stands on a port of its own between the game and the server, as a captive portal, a company proxy, a gateway or an
/// older server on the way would: it passes each request on, unless a rule has it answer in the server's place. It
/// lives as long as the server that it passes to.
///
/// A pattern matches a request whose line ("POST /users/1/gems?action=spend") contains it.
class Gateway {
public:
    explicit Gateway(Server::LocalServer& server);
    ~Gateway();

    /// The address that the game is given in the server's place, without a trailing slash.
    const std::string& Url() const { return m_url; }

    /// Answers with this reply, as a page of its own would.
    void Answer(std::string pattern, Server::Reply reply, Turns turns = {});
    /// Answers with a 302 to the same path and query at `address`, which has no trailing slash.
    void Redirect(std::string pattern, std::string address, Turns turns = {});
    /// Passes the request to another server, whose answer comes back as the gateway's own.
    void PassTo(std::string pattern, Server::LocalServer& other, Turns turns = {});
    /// Drops every rule.
    void Clear();

    /// Every request that reached the gateway, in order.
    std::vector<Server::Request> Requests(std::string_view pattern = {}) const;

private:
    struct State;

    std::shared_ptr<State> m_state;
    std::unique_ptr<Server::Listener> m_listener;
    std::string m_url;
};

}  // namespace Tandrel::Drive
