#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/JsonReader.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Task.h"

namespace Tandrel {
struct HttpRequest;
struct HttpTransfer;
}  // namespace Tandrel

namespace Tandrel::Api {

/// Ready-made query parameters, each "name=value". They are not escaped.
using Params = std::vector<std::string>;

template <class T>
using List = std::vector<std::shared_ptr<T>>;

/// The client of the server's REST interface, made anew for each call; the call may outlive it.
///
/// A call makes up to three attempts, and gives nothing when none brought a whole reply with a body. Outside "users"
/// the status is not looked at. Under "users" only a reply with a 2xx status is one, and no redirect is followed, since
/// the player's account and wallet answer to our server alone. Requests under "users/<id>" of the configured server
/// carry the player's stored token. A record `T` is read by a `JsonReader` and, as a body, written by its `ToJson()`.
///
///     const auto book = co_await ApiHandler::Configured().GetOneById<Book>("books", id, {"populates[]=status"});
class ApiHandler {
public:
    /// The attempts of one `Post` or `Put` share a random key in this header, which the server applies once. Add the
    /// header with a stored `NewIdempotencyKey` to make a later call count as the same one.
    static constexpr auto kIdempotencyKey = "Idempotency-Key";
    static std::string NewIdempotencyKey();

    /// A client of the server that the configuration names.
    static ApiHandler Configured();

    explicit ApiHandler(std::string domain = {});

    /// For the next call only. Throws for a key that is already there.
    ApiHandler& AddHeader(const std::string& key, const std::string& value);
    /// What the last attempt of a call heard, for a caller that must tell our server's own refusal from silence.
    struct Heard {
        /// That of a whole reply, or 0 when there was none: no connection, a reply cut off, or the deadline.
        int status = 0;
        /// The reply's `kRefusalHeader`, empty when it had none.
        std::string refusal;
        /// The request went to the configured server, and the reply came without a redirect.
        bool isDirect = false;
    };

    /// Our server marks its refusals with this header, whose value names what it refuses. Nothing on the way sends it.
    static constexpr auto kRefusalHeader = "Velvetine-Refusal";
    /// 401: the token or the provider's identity is not that player's, or there is no such player.
    static constexpr std::string_view kRefusedPlayer = "player";
    static constexpr int kPlayerRefusalStatus = 401;
    /// 409: the change would take the balance below 0 or above its cap.
    static constexpr std::string_view kRefusedBalance = "balance";
    static constexpr int kBalanceRefusalStatus = 409;
    /// 409: a link of a provider's identity that another player holds.
    static constexpr std::string_view kRefusedIdentity = "identity";
    static constexpr int kIdentityRefusalStatus = 409;

    /// For the next call only.
    ApiHandler& Hear(std::shared_ptr<Heard> heard);
    /// For the next call only: all of its attempts end by this moment of `Clock::RealTime()`. A transfer still on its
    /// way then is cancelled, no further attempt is made, and the call gives nothing. Until then no time limit of the
    /// HTTP client ends an attempt, so a reply that is only slow takes one attempt of the three.
    ApiHandler& Until(double realTimeDeadline);
    /// Whether the last attempt was answered by our server itself, straight from the configured address, with this
    /// status and the mark of this refusal. Nothing else is a refusal: a gateway's page, a redirect or silence.
    static bool IsOurRefusal(const Heard& heard, int status, std::string_view refused);
    /// How many answers our server itself has given in this run, to any call: replies straight from the configured
    /// address with a 2xx status and a body that reads as the record asked for, or with the mark of a refusal.
    static int OurAnswers();

    /// The three reading calls fail when the reply is not JSON for the record.
    template <class T>
    Task<std::optional<List<T>>> GetList(const std::string& endPoint, const Params& param = {}) {
        const auto heard = HeardOfNextCall();
        return ReadList<T>(Get(endPoint, param), heard);
    }

    template <class T>
    Task<std::shared_ptr<T>> GetOne(const std::string& endPoint, const Params& param = {}) {
        const auto heard = HeardOfNextCall();
        return ReadOne<T>(Get(endPoint, param), heard);
    }

    template <class T>
    Task<std::shared_ptr<T>> GetOneById(const std::string& endPoint, const std::string& id, const Params& param = {}) {
        return GetOne<T>(endPoint + "/" + id, param);
    }

    /// The three changing calls log such a reply, and give nothing.
    template <class T>
    Task<std::shared_ptr<T>> Post(const std::string& endPoint, const T& body, const Params& param = {}) {
        const auto heard = HeardOfNextCall();
        return ReadOrLog<T>(UpdateResources(endPoint, body.ToJson(), "POST", param), heard);
    }

    template <class T>
    Task<std::shared_ptr<T>> Put(const std::string& endPoint, const T& body, const std::optional<std::string>& id,
                                 const Params& param = {}) {
        const auto heard = HeardOfNextCall();
        return ReadOrLog<T>(UpdateResources(id ? endPoint + "/" + *id : endPoint, body.ToJson(), "PUT", param), heard);
    }

    template <class TResponse>
    Task<std::shared_ptr<TResponse>> Delete(const std::string& endPoint, const std::string& id) {
        const auto heard = HeardOfNextCall();
        return ReadOrLog<TResponse>(UpdateResources(endPoint + "/" + id, {}, "DELETE", {}), heard);
    }

    /// Writes the reply to "temp.html" in the data folder, and gives that file's path.
    Task<std::string> GetHtml(const std::string& endPoint, const Params& param = {});

    static bool isError(const HttpTransfer& request);

    /// The server's base address, without a trailing slash.
    std::string urlDomain;
    /// Seconds between two looks at a reply that is still arriving.
    float requestCompletionInterval = 1;

private:
    using Reply = Task<std::optional<std::string>>;

    Reply Get(const std::string& endPoint, const Params& param);
    Reply UpdateResources(const std::string& endPoint, std::string body, std::string method, const Params& param);
    Reply Send(const std::string& endPoint, const Params& param, HttpRequest request);

    /// The next call's, made here when the caller asked for none.
    std::shared_ptr<Heard> HeardOfNextCall();
    /// A record that was read from a reply straight from the configured server is one of our server's answers.
    static void Read(const Heard& heard, bool isRead);

    template <class T>
    static Task<std::optional<List<T>>> ReadList(Reply reply, std::shared_ptr<Heard> heard) {
        const auto text = co_await reply;
        auto list = text ? JsonReader::Parse<std::optional<List<T>>>(*text) : std::nullopt;
        Read(*heard, list.has_value());
        co_return list;
    }

    template <class T>
    static Task<std::shared_ptr<T>> ReadOne(Reply reply, std::shared_ptr<Heard> heard) {
        const auto text = co_await reply;
        auto record = text && !text->starts_with('[') ? JsonReader::Parse<std::shared_ptr<T>>(*text) : nullptr;
        Read(*heard, record != nullptr);
        co_return record;
    }

    template <class T>
    static Task<std::shared_ptr<T>> ReadOrLog(Reply reply, std::shared_ptr<Heard> heard) {
        const auto text = co_await reply;
        std::shared_ptr<T> record;
        if (text) Log::Guarded([&] { record = JsonReader::Parse<std::shared_ptr<T>>(*text); });
        Read(*heard, record != nullptr);
        co_return record;
    }

    std::map<std::string, std::string> m_headers;
    std::shared_ptr<Heard> m_heard;
    double m_deadline;
};

}  // namespace Tandrel::Api
