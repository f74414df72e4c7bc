/*
 * Sets a filter on a local server that records a request, keeps it waiting while a held pattern
 * matches it, and then lets the first matching rule with a turn left decide the reply. Rules, held
 * patterns and records live in one state behind one mutex, which the filter shares with the
 * interceptor. Tests change that state while requests may be waiting in it.
 */
#include "support/Interceptor.h"

#include <algorithm>
#include <condition_variable>

namespace Tandrel {

using Server::LocalServer;
using Server::Reply;
using Server::Request;

namespace {

// The first two faults return without calling `answer`, which is what keeps the server from
// acting.
Reply Spoil(Fault fault, const std::function<Reply()>& answer) {
    if (fault == Fault::Refuse) return {.status = 503};
    if (fault == Fault::ErrorPage) return {.status = 502, .body = R"({"message": "Bad gateway"})"};
    Reply reply = answer();
    // A body of 9 bytes is cut after 4, and LoseReply cuts after 0.
    reply.cutAfter = fault == Fault::CutShort ? reply.body.size() / 2 : 0;
    return reply;
}

}  // namespace

std::vector<Reply> RepliesThatRefuseNoChange() {
    return {{.status = 403, .body = "<html><body>Access denied</body></html>", .contentType = "text/html"},
            {.status = Server::kConflict},
            Server::RefusalReply({Server::kBadRequest}),
            Server::RefusalReply({Server::kUnauthorized}),
            Server::RefusalReply({Server::kNotFound})};
}

struct Interceptor::State {
    struct Rule {
        std::string pattern;
        Turns turns;
        LocalServer::Filter act;
    };

    void Add(Rule rule) {
        const std::scoped_lock lock(mutex);
        rules.push_back(std::move(rule));
    }

    LocalServer::Filter Admit(const Request& request) {
        std::unique_lock lock(mutex);
        // Recorded before the wait, so a request that is still held already counts.
        requests.push_back(request);
        // The wait gives up the mutex, so Release and Clear can get in to empty the list.
        cleared.wait(lock, [&] {
            return std::none_of(held.begin(), held.end(), [&](auto& pattern) { return Matches(request, pattern); });
        });
        for (Rule& rule : rules) {
            // The pattern is tested first, so a request that does not match uses up no turn. A
            // rule without turns left lets a later one act.
            if (Matches(request, rule.pattern) && rule.turns.Take()) return rule.act;
        }
        return {};
    }

    std::mutex mutex;
    std::condition_variable cleared;
    std::vector<Rule> rules;
    std::vector<std::string> held;
    std::vector<Request> requests;
};

Interceptor::Interceptor(LocalServer& server) : m_server(server), m_state(std::make_shared<State>()) {
    // The filter holds its own share of the state, so a request still inside it does not depend on
    // the interceptor's life.
    server.SetFilter([state = m_state](const Request& request, const auto& answer) {
        const auto act = state->Admit(request);
        return act ? act(request, answer) : answer();
    });
}

Interceptor::~Interceptor() {
    m_server.SetFilter({});
    // Wakes the requests that are still held, which nothing could release afterwards.
    Clear();
}

void Interceptor::Fail(std::string pattern, Fault fault, Turns turns) {
    m_state->Add({std::move(pattern), turns, [fault](auto&, auto& answer) { return Spoil(fault, answer); }});
}

void Interceptor::Answer(std::string pattern, Reply reply, Turns turns) {
    m_state->Add({std::move(pattern), turns, [reply](auto&, auto&) { return reply; }});
}

void Interceptor::Hold(std::string pattern) {
    const std::scoped_lock lock(m_state->mutex);
    m_state->held.push_back(std::move(pattern));
}

void Interceptor::Release() {
    const std::scoped_lock lock(m_state->mutex);
    m_state->held.clear();
    m_state->cleared.notify_all();
}

void Interceptor::Clear() {
    const std::scoped_lock lock(m_state->mutex);
    m_state->rules.clear();
    m_state->held.clear();
    m_state->cleared.notify_all();
}

std::vector<Request> Interceptor::Requests(std::string_view pattern) const {
    const std::scoped_lock lock(m_state->mutex);
    return Matching(m_state->requests, pattern);
}

}  // namespace Tandrel
