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
/// A call makes up to three attempts, and gives nothing when none brought a whole reply with a body. The status is not
/// looked at. Requests under "users/<id>" of the configured server carry the player's stored token. A record `T` is
/// read by a `JsonReader` and, as a body, written by its `ToJson()`.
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

    explicit ApiHandler(std::string domain = {}) : urlDomain(std::move(domain)) {}

    /// For the next call only. Throws for a key that is already there.
    ApiHandler& AddHeader(const std::string& key, const std::string& value);
    /// For the next call only: `status` becomes that of the whole reply to its last attempt, or 0 when there was none
    /// (no connection, or a reply cut off).
    ApiHandler& HearStatus(std::shared_ptr<int> status);
    /// Whether a whole reply with this status is the server's own answer that it will not do what was asked, which
    /// asking again does not change: 400 to 499, except a timeout and too many requests.
    static bool IsRefusal(int status);

    /// The three reading calls fail when the reply is not JSON for the record.
    template <class T>
    Task<std::optional<List<T>>> GetList(const std::string& endPoint, const Params& param = {}) {
        return ReadList<T>(Get(endPoint, param));
    }

    template <class T>
    Task<std::shared_ptr<T>> GetOne(const std::string& endPoint, const Params& param = {}) {
        return ReadOne<T>(Get(endPoint, param));
    }

    template <class T>
    Task<std::shared_ptr<T>> GetOneById(const std::string& endPoint, const std::string& id, const Params& param = {}) {
        return GetOne<T>(endPoint + "/" + id, param);
    }

    /// The three changing calls log such a reply, and give nothing.
    template <class T>
    Task<std::shared_ptr<T>> Post(const std::string& endPoint, const T& body, const Params& param = {}) {
        return ReadOrLog<T>(UpdateResources(endPoint, body.ToJson(), "POST", param));
    }

    template <class T>
    Task<std::shared_ptr<T>> Put(const std::string& endPoint, const T& body, const std::optional<std::string>& id,
                                 const Params& param = {}) {
        return ReadOrLog<T>(UpdateResources(id ? endPoint + "/" + *id : endPoint, body.ToJson(), "PUT", param));
    }

    template <class TResponse>
    Task<std::shared_ptr<TResponse>> Delete(const std::string& endPoint, const std::string& id) {
        return ReadOrLog<TResponse>(UpdateResources(endPoint + "/" + id, {}, "DELETE", {}));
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

    template <class T>
    static Task<std::optional<List<T>>> ReadList(Reply reply) {
        const auto text = co_await reply;
        co_return text ? JsonReader::Parse<std::optional<List<T>>>(*text) : std::nullopt;
    }

    template <class T>
    static Task<std::shared_ptr<T>> ReadOne(Reply reply) {
        const auto text = co_await reply;
        co_return text && !text->starts_with('[') ? JsonReader::Parse<std::shared_ptr<T>>(*text) : nullptr;
    }

    template <class T>
    static Task<std::shared_ptr<T>> ReadOrLog(Reply reply) {
        const auto text = co_await reply;
        std::shared_ptr<T> record;
        if (text) Log::Guarded([&] { record = JsonReader::Parse<std::shared_ptr<T>>(*text); });
        co_return record;
    }

    std::map<std::string, std::string> m_headers;
    std::shared_ptr<int> m_heardStatus;
};

}  // namespace Tandrel::Api
