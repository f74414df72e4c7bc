#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Tandrel::Server {

struct Request {
    std::string method;
    /// The path with its query, as it was sent: "/users/1/gems?action=add".
    std::string target;
    /// The decoded pieces of the path: {"users", "1", "gems"}.
    std::vector<std::string> path;
    std::string action;
    std::vector<std::string> populates;
    std::string bearerToken;
    std::string idempotencyKey;
    std::string body;
};

inline constexpr int kOk = 200;
inline constexpr int kBadRequest = 400;
inline constexpr int kUnauthorized = 401;
inline constexpr int kNotFound = 404;
inline constexpr int kConflict = 409;
inline constexpr int kServerError = 500;

struct Reply {
    int status = kOk;
    std::string body;
    std::string contentType = "application/json";
    /// Announces the whole body, but drops the connection after this many bytes.
    std::optional<std::size_t> cutAfter;
};

/// Thrown to turn a request down. The reply has this status and no body, which is what the game reads as a refusal.
struct Refusal {
    int status;
};

}  // namespace Tandrel::Server
