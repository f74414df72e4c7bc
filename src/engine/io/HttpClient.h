#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Tandrel {

struct HttpRequest {
    static constexpr std::size_t kDefaultReplyLimit = 16 * 1024 * 1024;

    std::string method = "GET";
    std::string url;
    std::map<std::string, std::string> headers;
    std::string body;
    /// A longer reply is a connection error.
    std::size_t replyLimit = kDefaultReplyLimit;
    /// A GET follows up to five redirects unless this is cleared; then a redirect is the reply.
    bool followRedirects = true;
    /// Set when the sender ends the transfer at a deadline of its own. The library then puts no time limit on the
    /// connection, the silence or the whole transfer: its limits run on the wall clock, and one that fired just before
    /// the deadline would end the attempt on its way and leave the sender to make another.
    bool hasOwnDeadline = false;
};

/// One request on its way, and then its outcome.
struct HttpTransfer {
    enum class Result { InProgress, Success, ConnectionError, ProtocolError };

    bool IsDone() const { return result != Result::InProgress; }

    /// A protocol error is a whole reply with an error status.
    Result result = Result::InProgress;
    /// 0 when no reply began.
    int status = 0;
    /// Empty unless the result is an error.
    std::string error;
    /// After a connection error it is empty, whatever had arrived.
    std::string body;
    /// Those of the last reply, under names in lower case.
    std::map<std::string, std::string> headers;
    /// How many redirects were followed on the way to the last reply.
    int redirects = 0;
    /// From 0 to 1; it stays 0 until the end for a reply that does not announce its length.
    float progress = 0;
};

using HttpTransferPtr = std::shared_ptr<const HttpTransfer>;

/// Sends requests side by side over http and https, without ever blocking. One lives for the whole run.
class HttpClient {
public:
    static HttpClient& Current();

    HttpClient();
    ~HttpClient();

    /// Throws std::invalid_argument for an address or a header that cannot be sent.
    HttpTransferPtr Send(HttpRequest request);
    /// Drops a transfer that is still in flight: it ends as a connection error, and nothing more of it is read.
    void Cancel(const HttpTransferPtr& transfer);

    /// Moves every transfer on as far as it goes at once. While the network is unreachable, they all fail.
    void Poll();
    /// Spends up to this much real time on the transfers in flight. It serves a stepped clock, whose frames take none.
    void Wait(std::chrono::milliseconds limit);
    std::size_t InFlight() const { return m_connections.size(); }

    /// Percent-encodes everything but letters, digits and "-._~".
    static std::string Escape(std::string_view text);

private:
    class Connection;

    std::unique_ptr<void, void (*)(void*)> m_multi;
    std::map<void*, std::unique_ptr<Connection>> m_connections;
};

}  // namespace Tandrel
