#include "drive/SlowLink.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <deque>
#include <list>
#include <optional>
#include <regex>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Tandrel::Drive {
namespace {

using SteadyClock = std::chrono::steady_clock;
using Time = SteadyClock::time_point;

constexpr std::size_t kMostConnections = 64;
constexpr std::size_t kReadBytes = 64 * 1024;
/// A side is not read from while this much of what it sent is still on its way.
constexpr std::size_t kMostBytesOnTheWay = 4 * 1024 * 1024;
constexpr auto kLongestIdleness = std::chrono::seconds(60);
constexpr auto kLifetime = std::chrono::hours(1);
/// However far off the next delivery is, the relay looks this often whether it is told to stop.
constexpr auto kLongestNap = std::chrono::milliseconds(100);
/// What a server writes this soon after it began a reply belongs to that reply.
constexpr auto kSameReply = std::chrono::milliseconds(5);

/// A file descriptor that is closed when this goes.
class Descriptor {
public:
    explicit Descriptor(int descriptor = -1) : m_descriptor(descriptor) {}
    Descriptor(Descriptor&& other) noexcept : m_descriptor(std::exchange(other.m_descriptor, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(m_descriptor, other.m_descriptor);
        return *this;
    }
    ~Descriptor() {
        if (m_descriptor >= 0) close(m_descriptor);
    }

    int Get() const { return m_descriptor; }
    bool IsOpen() const { return m_descriptor >= 0; }

private:
    int m_descriptor;
};

/// The server's port, when the address is that of a server on loopback.
int LoopbackPort(const std::string& server) {
    static const std::regex kLoopbackAddress(R"(http://(127\.\d{1,3}\.\d{1,3}\.\d{1,3}|localhost):(\d{1,5})/?)");
    std::smatch parts;
    const int port = std::regex_match(server, parts, kLoopbackAddress) ? std::stoi(parts[2]) : 0;
    if (port <= 0 || port > UINT16_MAX) {
        throw std::invalid_argument("A slow link only reaches an http server on loopback, not " + server);
    }
    return port;
}

sockaddr_in LoopbackAddress(int port) {
    return {.sin_family = AF_INET,
            .sin_port = htons(static_cast<std::uint16_t>(port)),
            .sin_addr = {htonl(INADDR_LOOPBACK)},
            .sin_zero = {}};
}

void SendAtOnce(int socket) {
    const int on = 1;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

/// What one side sent, on its way to the other, and when it is due there.
struct Stretch {
    Time due;
    std::string bytes;
    /// The first that a server sent since it was last heard from.
    bool beginsReply = false;
    /// The sender closed its side after the bytes before.
    bool isEnd = false;
};

/// One way of a connection: it reads from one side, and writes to the other what is due.
class Lane {
public:
    Lane(int from, int to, const LinkOptions& options, bool cutsReplies)
        : m_from(from), m_to(to), m_options(options), m_cutsReplies(cutsReplies && options.pieces > 1) {}

    bool WantsToRead() const { return !m_hasEnded && m_bytesOnTheWay < kMostBytesOnTheWay; }
    bool WantsToWrite() const { return m_isBlocked; }
    bool HasEnded() const { return m_hasPassedEndOn; }
    bool IsIdle() const { return m_stretches.empty(); }

    /// When the next stretch is due, if one waits for its time.
    std::optional<Time> NextDue() const {
        if (m_isBlocked || m_stretches.empty()) return std::nullopt;
        return m_stretches.front().due;
    }

    /// Takes what the sending side has. False when it broke.
    bool Read(Time now, std::string& buffer) {
        const ssize_t count = recv(m_from, buffer.data(), buffer.size(), MSG_DONTWAIT);
        if (count < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
        const bool beginsReply = m_cutsReplies && m_stretches.empty() && now - m_lastRead >= kSameReply;
        m_lastRead = now;
        if (count == 0) {
            m_hasEnded = true;
            m_stretches.push_back({.due = now + m_options.delay, .isEnd = true});
            return true;
        }
        m_bytesOnTheWay += count;
        m_stretches.push_back({now + m_options.delay, buffer.substr(0, count), beginsReply});
        return true;
    }

    /// Hands on what is due. False when the receiving side broke.
    bool Write(Time now) {
        m_isBlocked = false;
        while (!m_stretches.empty() && m_stretches.front().due <= now) {
            if (m_stretches.front().beginsReply) CutIntoPieces(now);
            Stretch& next = m_stretches.front();
            if (next.isEnd) {
                shutdown(m_to, SHUT_WR);
                m_hasPassedEndOn = true;
                m_stretches.clear();
                return true;
            }
            const ssize_t sent = send(m_to, next.bytes.data(), next.bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
            if (sent < 0) {
                m_isBlocked = errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
                return m_isBlocked;
            }
            m_bytesOnTheWay -= sent;
            next.bytes.erase(0, sent);
            if (!next.bytes.empty()) {
                m_isBlocked = true;
                return true;
            }
            m_stretches.pop_front();
        }
        return true;
    }

private:
    /// Puts the whole of the reply that begins at the front into pieces, the first of them due now.
    void CutIntoPieces(Time now) {
        Stretch reply = std::move(m_stretches.front());
        m_stretches.pop_front();
        while (!m_stretches.empty() && !m_stretches.front().isEnd &&
               m_stretches.front().due <= reply.due + kSameReply) {
            reply.bytes += m_stretches.front().bytes;
            m_stretches.pop_front();
        }
        const std::size_t size = reply.bytes.size();
        const std::size_t count = std::min<std::size_t>(m_options.pieces, size);
        for (std::size_t piece = count; piece-- > 0;) {
            const std::size_t begin = size * piece / count;
            m_stretches.push_front(
                {now + m_options.gap * piece, reply.bytes.substr(begin, size * (piece + 1) / count - begin)});
        }
    }

    int m_from;
    int m_to;
    LinkOptions m_options;
    bool m_cutsReplies;
    std::deque<Stretch> m_stretches;
    std::size_t m_bytesOnTheWay = 0;
    Time m_lastRead;
    bool m_hasEnded = false;
    bool m_hasPassedEndOn = false;
    bool m_isBlocked = false;
};

/// A program's connection to the link, and the link's own to the server.
class Connection {
public:
    Connection(Descriptor program, Descriptor server, const LinkOptions& options, Time now)
        : m_program(std::move(program)),
          m_server(std::move(server)),
          m_up(m_program.Get(), m_server.Get(), options, false),
          m_down(m_server.Get(), m_program.Get(), options, true),
          m_lastMoved(now) {}

    void AddTo(std::vector<pollfd>& watched) const {
        watched.push_back({m_program.Get(), Events(m_up, m_down), 0});
        watched.push_back({m_server.Get(), Events(m_down, m_up), 0});
    }

    /// Moves everything on as far as it goes now. False once the connection is over, for whatever reason.
    bool MoveOn(const pollfd* seen, Time now, std::string& buffer) {
        bool isSound = true;
        if (seen[0].revents != 0 && m_up.WantsToRead()) isSound = m_up.Read(now, buffer);
        if (seen[1].revents != 0 && m_down.WantsToRead()) isSound = isSound && m_down.Read(now, buffer);
        if (seen[0].revents != 0 || seen[1].revents != 0) m_lastMoved = now;
        isSound = isSound && m_up.Write(now) && m_down.Write(now);
        const bool isForgotten = m_up.IsIdle() && m_down.IsIdle() && now - m_lastMoved > kLongestIdleness;
        return isSound && !isForgotten && !(m_up.HasEnded() && m_down.HasEnded());
    }

    std::optional<Time> NextDue() const {
        const auto up = m_up.NextDue();
        const auto down = m_down.NextDue();
        if (up && down) return std::min(*up, *down);
        return up ? up : down;
    }

private:
    /// What to watch a side for: what comes from it on `reading`, and whether `writing` waits to give it more.
    static short Events(const Lane& reading, const Lane& writing) {
        return static_cast<short>((reading.WantsToRead() ? POLLIN : 0) | (writing.WantsToWrite() ? POLLOUT : 0));
    }

    Descriptor m_program;
    Descriptor m_server;
    Lane m_up;
    Lane m_down;
    Time m_lastMoved;
};

}  // namespace

/// The listener, the connections and the thread that moves their bytes.
class SlowLink::Relay {
public:
    Relay(int serverPort, const LinkOptions& options)
        : m_serverPort(serverPort),
          m_options(options),
          m_listener(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)),
          m_wake(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
        sockaddr_in address = LoopbackAddress(0);
        socklen_t size = sizeof address;
        if (!m_wake.IsOpen() || bind(m_listener.Get(), reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            listen(m_listener.Get(), SOMAXCONN) != 0 ||
            getsockname(m_listener.Get(), reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            throw std::runtime_error("A slow link cannot listen on loopback");
        }
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Run(); });
    }

    ~Relay() {
        m_isStopping = true;
        const std::uint64_t once = 1;
        [[maybe_unused]] const ssize_t written = write(m_wake.Get(), &once, sizeof once);
        m_thread.join();
    }

    int Port() const { return m_port; }

private:
    void Run() {
        const Time end = SteadyClock::now() + kLifetime;
        std::string buffer(kReadBytes, '\0');
        std::vector<pollfd> watched;
        while (!m_isStopping && SteadyClock::now() < end) {
            // Beyond the most connections, those that come wait to be accepted.
            const bool isListening = m_connections.size() < kMostConnections;
            watched = {{m_wake.Get(), POLLIN, 0}, {isListening ? m_listener.Get() : -1, POLLIN, 0}};
            for (const Connection& connection : m_connections) connection.AddTo(watched);
            poll(watched.data(), watched.size(), NapMilliseconds());

            const Time now = SteadyClock::now();
            const pollfd* seen = watched.data() + 2;
            for (auto connection = m_connections.begin(); connection != m_connections.end(); seen += 2) {
                connection =
                    connection->MoveOn(seen, now, buffer) ? std::next(connection) : m_connections.erase(connection);
            }
            if (watched[1].revents != 0) Accept(now);
        }
        // Whoever connects from now on is turned away.
        m_connections.clear();
        m_listener = Descriptor();
    }

    int NapMilliseconds() const {
        const Time now = SteadyClock::now();
        Time wakeUp = now + kLongestNap;
        for (const Connection& connection : m_connections) {
            if (const auto due = connection.NextDue()) wakeUp = std::min(wakeUp, *due);
        }
        return static_cast<int>(
            std::max<std::int64_t>(0, std::chrono::ceil<std::chrono::milliseconds>(wakeUp - now).count()));
    }

    void Accept(Time now) {
        Descriptor program(accept4(m_listener.Get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (!program.IsOpen()) return;
        // A server on loopback answers a connection at once, or not at all.
        Descriptor server(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
        const sockaddr_in address = LoopbackAddress(m_serverPort);
        if (!server.IsOpen() || connect(server.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            return;
        if (fcntl(server.Get(), F_SETFL, O_NONBLOCK) != 0) return;
        SendAtOnce(program.Get());
        SendAtOnce(server.Get());
        m_connections.emplace_back(std::move(program), std::move(server), m_options, now);
    }

    const int m_serverPort;
    const LinkOptions m_options;
    Descriptor m_listener;
    Descriptor m_wake;
    int m_port = 0;
    std::atomic<bool> m_isStopping = false;
    std::list<Connection> m_connections;
    std::thread m_thread;
};

SlowLink::SlowLink(const std::string& server, LinkOptions options)
    : m_options(options),
      m_relay(std::make_unique<Relay>(LoopbackPort(server), m_options)),
      m_url(fmt::format("http://127.0.0.1:{}", m_relay->Port())) {}

SlowLink::~SlowLink() = default;

}  // namespace Tandrel::Drive
