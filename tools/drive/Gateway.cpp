/*
 * Answers the game's requests on a port of its own, by rule or by passing them to the server. The
 * listener hands each request to `State::Admit`, which records it and picks an action, and the
 * action then makes the reply. Rules and recorded requests are shared between the listener and the
 * gateway's own methods, so one mutex guards both.
 */
#include "drive/Gateway.h"

#include <algorithm>
#include <functional>
#include <mutex>

#include "server/Listener.h"
#include "server/LocalServer.h"

namespace Tandrel::Drive {

using Server::Reply;
using Server::Request;

namespace {

constexpr int kFound = 302;

}  // namespace

struct Gateway::State {
    using Act = std::function<Reply(const Request&)>;

    struct Rule {
        std::string pattern;
        Turns turns;
        Act act;
    };

    void Add(Rule rule) {
        const std::scoped_lock lock(mutex);
        rules.push_back(std::move(rule));
    }

    /// The first rule that takes the request, or the server's own answer.
    Act Admit(const Request& request) {
        // Covers the record, the search and the counting of turns. The action is returned as a
        // copy and runs after the lock is released, so a slow reply does not hold up other
        // requests or `Clear`.
        const std::scoped_lock lock(mutex);
        requests.push_back(request);
        for (Rule& rule : rules) {
            // The order matters, as `Take` counts: only matching requests may use up turns. With
            // skip 1 and count 2, a rule declines the first match, takes the second and third, and
            // declines from then on. A declined request goes on to later rules.
            if (Matches(request, rule.pattern) && rule.turns.Take()) return rule.act;
        }
        return pass;
    }

    Act pass;
    mutable std::mutex mutex;
    std::vector<Rule> rules;
    std::vector<Request> requests;
};

Gateway::Gateway(Server::LocalServer& server)
    : m_state(std::make_shared<State>()), m_listener(std::make_unique<Server::Listener>(0)), m_url(m_listener->Url()) {
    // Set before `Start`, since a request may come in as soon as the listener runs.
    m_state->pass = [&server](const Request& request) { return server.Handle(request); };
    m_listener->Start([state = m_state](const Request& request) { return state->Admit(request)(request); });
}

Gateway::~Gateway() = default;

void Gateway::Answer(std::string pattern, Reply reply, Turns turns) {
    m_state->Add({std::move(pattern), turns, [reply](const Request&) { return reply; }});
}

void Gateway::Redirect(std::string pattern, std::string address, Turns turns) {
    m_state->Add({std::move(pattern), turns, [address](const Request& request) {
                      return Reply{.status = kFound,
                                   .contentType = "text/html",
                                   .headers = {{"Location", address + request.target}}};
                  }});
}

void Gateway::PassTo(std::string pattern, Server::LocalServer& other, Turns turns) {
    // Held by reference, so `other` must outlive the rule and any request that the rule has
    // already taken.
    m_state->Add({std::move(pattern), turns, [&other](const Request& request) { return other.Handle(request); }});
}

void Gateway::Clear() {
    const std::scoped_lock lock(m_state->mutex);
    // The recorded requests stay, and a request already admitted still finishes with the action it
    // was given.
    m_state->rules.clear();
}

std::vector<Request> Gateway::Requests(std::string_view pattern) const {
    const std::scoped_lock lock(m_state->mutex);
    return Matching(m_state->requests, pattern);
}

}  // namespace Tandrel::Drive
