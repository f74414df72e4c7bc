#pragma once

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

#include "server/Message.h"

namespace Tandrel {

/// Whether a request's line ("POST /users/1/gems?action=spend") contains the pattern.
inline bool Matches(const Server::Request& request, std::string_view pattern) {
    return (request.method + " " + request.target).find(pattern) != std::string::npos;
}

/// Those of the requests that match the pattern, in order.
inline std::vector<Server::Request> Matching(const std::vector<Server::Request>& requests, std::string_view pattern) {
    std::vector<Server::Request> matching;
    std::copy_if(requests.begin(), requests.end(), std::back_inserter(matching),
                 [&](const Server::Request& request) { return Matches(request, pattern); });
    return matching;
}

/// Which of the requests that match a rule it takes, counted from the moment that the rule is made.
struct Turns {
    static constexpr int kAlways = 1'000'000;

    int skip = 0;
    /// The game tries a call three times, so it takes three to fail one.
    int count = kAlways;

    /// Whether the rule takes the next request that matches, which this counts.
    bool Take() { return skip-- <= 0 && count-- > 0; }
};

}  // namespace Tandrel
