#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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
inline constexpr int kPayloadTooLarge = 413;
inline constexpr int kUnsupportedMediaType = 415;
inline constexpr int kUnprocessable = 422;
inline constexpr int kHeadTooLarge = 431;
inline constexpr int kServerError = 500;

struct Reply {
    int status = kOk;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;
    /// Announces the whole body, but drops the connection after this many bytes.
    std::optional<std::size_t> cutAfter;
};

/// Marks a refusal as this server's own, with what it refuses as the value: nothing on the way sends it, so the game
/// believes a refusal only with it.
inline constexpr auto kRefusalHeader = "Velvetine-Refusal";

/// The error of a login whose idempotency key came before with another request.
inline constexpr std::string_view kReusedKeyError = "idempotency-key-reused";

/// The mark of a 409 to a link of a provider identity that another user holds.
inline constexpr std::string_view kRefusedIdentity = "identity";

/// Thrown to turn a request down. The reply has this status and the refusal's mark, and a body only when the refusal
/// names an error.
struct Refusal {
    int status;
    /// Set where a client must tell this refusal from others with its status.
    std::string_view error = {};
    /// The mark, where the status alone does not say what is refused.
    std::string_view refused = {};

    /// "player" for 401, "balance" for 409 and "request" for anything else, unless the refusal names its own.
    std::string_view Refused() const {
        if (!refused.empty()) return refused;
        if (status == kUnauthorized) return "player";
        if (status == kConflict) return "balance";
        return "request";
    }
};

/// What the server answers to a refusal: `{"error": "<error>"}` when it names one.
inline Reply RefusalReply(const Refusal& refusal) {
    Reply reply{.status = refusal.status, .headers = {{kRefusalHeader, std::string(refusal.Refused())}}};
    if (!refusal.error.empty()) reply.body = std::string(R"({"error": ")").append(refusal.error).append(R"("})");
    return reply;
}

}  // namespace Tandrel::Server
