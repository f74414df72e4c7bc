#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Tandrel {

/// A client that writes any bytes at all, as no HTTP library would, and hears what the server does with them. It holds
/// one connection for as long as it lives.
class RawClient {
public:
    explicit RawClient(const std::string& url);
    ~RawClient();
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    /// Sends as much as the server takes, and gives false once it has closed the connection.
    bool Send(std::string_view bytes);
    /// Sends all of the bytes and reads nothing meanwhile, as a client that reads only once it has sent its last
    /// request. Gives false when the server would not take them.
    bool SendUnread(std::string_view bytes);
    /// Tells the server that nothing more will come, and goes on reading.
    void EndSending();
    /// What the server sent until it closed the connection.
    const std::string& Reply();
    bool IsClosed() const { return m_isClosed; }
    std::size_t Sent() const { return m_sent; }

private:
    void ReadSome();

    int m_socket;
    std::string m_reply;
    std::size_t m_sent = 0;
    bool m_isClosed = false;
    /// Nothing more can be read.
    bool m_hasEnded = false;
};

/// A reply read from raw bytes.
struct RawReply {
    /// 0 when no whole reply came: nothing, or a head or body cut short.
    int status = 0;
    std::string head;
    std::string body;
};

/// The first whole reply in the bytes.
RawReply ReadReply(std::string_view bytes);
/// Every whole reply in the bytes, in order, up to the first that is not whole.
std::vector<RawReply> ReadReplies(std::string_view bytes);

/// The bytes of a request that ends its connection: the request line, each field as a "Name: value" line, and a body
/// with its length when there is one.
std::string RawRequest(std::string_view line, const std::vector<std::string>& fields, std::string_view body = {});

/// Waits for the server to make the condition hold, and gives false when it has not within the patience of a client.
bool Eventually(const std::function<bool()>& holds);

/// Sends the request on a connection of its own, and gives the reply.
RawReply Exchange(const std::string& url, std::string_view request);

}  // namespace Tandrel
