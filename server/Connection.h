#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/Message.h"

namespace Tandrel::Server {

/// One client's connection, read one request at a time. A request is read only when its framing can be read one way:
/// any doubt about where it ends, or a body past the limit, is refused before the server sees it, and ends the
/// connection, since whatever follows could be read as another request.
class Connection {
public:
    static constexpr std::size_t kLargestBody = 64 * 1024;
    /// The request line and the headers together, with the empty line that ends them.
    static constexpr std::size_t kLargestHead = 16 * 1024;
    /// What chunked framing may add to a body's bytes.
    static constexpr std::size_t kLargestFraming = 16 * 1024;

    struct Received {
        Request request;
        bool keepAlive = true;
    };

    /// Takes the socket, and counts every byte that it reads in `bytesRead`. The connection ends when `stopSignal`
    /// becomes readable.
    Connection(int socket, int stopSignal, std::atomic<std::uint64_t>& bytesRead);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    /// The next request, or nothing when the connection is to end. A request refused here has had its answer.
    std::optional<Received> Next();
    /// Gives whether the connection goes on: false when it is to end, or when the client can no longer be written to.
    bool Send(const Reply& reply, bool keepAlive);

private:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    Received ReadRequest();
    std::string ReadBody(const Fields& fields);
    std::string ReadChunked();
    std::string ReadLine(std::size_t longest);
    /// Where the check for stray line breaks goes on after the next read: a CR that ends what was read so far is
    /// checked again with the byte that follows it.
    std::size_t LastByte() const;
    std::string Take(std::size_t size);
    /// Reads more into the buffer, waiting up to the given time for it.
    void Fill(int timeoutMs);
    /// Gives false when nothing has come in the time, or the server stops.
    bool AwaitBytes(int timeoutMs) const;
    /// Reads what the client still sends and drops it, until it closes its side, or for a while.
    void DropWhatFollows() const;
    bool SendAll(std::string_view bytes);

    int m_socket;
    int m_stopSignal;
    std::atomic<std::uint64_t>& m_bytesRead;
    std::string m_buffer;
    /// What may still be read for the request under way.
    std::size_t m_allowance = 0;
};

}  // namespace Tandrel::Server
