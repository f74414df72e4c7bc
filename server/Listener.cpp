/*
 * Accepts loopback connections on one thread and serves them on a fixed set of workers. The
 * acceptor queues each client socket in m_waiting under the mutex, and a worker takes the oldest
 * and stays with it until the conversation ends. Stopping needs two signals: the flag wakes
 * workers that wait for a connection, and the pipe wakes whatever polls a socket.
 */
#include "server/Listener.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "server/Connection.h"

namespace Tandrel::Server {

namespace {

constexpr auto kLoopback = "127.0.0.1";
// Also the number of connections served at once: a seventeenth waits in the queue until a worker
// is done with its own.
constexpr std::size_t kWorkers = 16;
/// How long the acceptor rests when the process or the system has no room for another connection: the connection
/// waits in the queue meanwhile, and would otherwise be polled for again at once, for as long as nothing is freed.
constexpr int kStarvedRestMs = 100;

bool IsStarved(int error) {
    return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM;
}

}  // namespace

Listener::Listener(int port) {
    if (pipe2(m_stopSignal, O_CLOEXEC) != 0) throw std::runtime_error("cannot make the stop signal");
    m_socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // A port that a stopped server has just left can be taken again at once, though never shared with a running one.
    const int on = 1;
    setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port)), .sin_addr = {}};
    inet_pton(AF_INET, kLoopback, &address.sin_addr);
    socklen_t size = sizeof address;
    if (m_socket < 0 || bind(m_socket, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        listen(m_socket, SOMAXCONN) != 0 || getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        const std::string error = std::strerror(errno);
        // A constructor that throws runs no destructor, so what was opened is closed here.
        if (m_socket >= 0) close(m_socket);
        close(m_stopSignal[0]);
        close(m_stopSignal[1]);
        throw std::runtime_error(fmt::format("cannot listen on {}:{}: {}", kLoopback, port, error));
    }
    // The port that getsockname wrote back, which is the one the system picked when 0 was asked
    // for.
    m_port = ntohs(address.sin_port);
}

Listener::~Listener() {
    {
        const std::scoped_lock lock(m_mutex);
        // Set under the mutex, or a worker that had just found it false could miss the wake-up and
        // sleep on.
        m_isStopping = true;
    }
    m_arrived.notify_all();
    const char stop = 0;
    while (write(m_stopSignal[1], &stop, 1) < 0 && errno == EINTR) {
    }
    // The acceptor goes first, so that nothing more is queued, then the workers. After that the
    // queue needs no lock, and the descriptors that the threads polled can be closed. Without a
    // call to Start there is no acceptor to join.
    if (m_acceptor.joinable()) m_acceptor.join();
    for (std::thread& worker : m_workers) worker.join();
    for (const int waiting : m_waiting) close(waiting);
    close(m_socket);
    close(m_stopSignal[0]);
    close(m_stopSignal[1]);
}

std::string Listener::Url() const {
    return fmt::format("http://{}:{}", kLoopback, m_port);
}

void Listener::Start(std::function<Reply(const Request&)> answer) {
    // Set before the threads exist, which then read it without a lock. Several workers may call it
    // at the same time.
    m_answer = std::move(answer);
    for (std::size_t i = 0; i < kWorkers; ++i) m_workers.emplace_back([this] { Work(); });
    m_acceptor = std::thread([this] { Accept(); });
}

void Listener::Accept() {
    for (;;) {
        pollfd waits[] = {{.fd = m_socket, .events = POLLIN, .revents = 0},
                          {.fd = m_stopSignal[0], .events = POLLIN, .revents = 0}};
        if (poll(waits, std::size(waits), -1) < 0 && errno != EINTR) return;
        if (waits[1].revents != 0) return;
        const int client = accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            // The rest ends early when the server stops.
            if (IsStarved(errno)) poll(&waits[1], 1, kStarvedRestMs);
            continue;
        }
        // Small writes go out at once instead of waiting for the client to acknowledge earlier
        // ones.
        const int on = 1;
        setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        {
            const std::scoped_lock lock(m_mutex);
            m_waiting.push_back(client);
        }
        m_arrived.notify_one();
    }
}

void Listener::Work() {
    for (;;) {
        std::unique_lock lock(m_mutex);
        m_arrived.wait(lock, [&] { return m_isStopping || !m_waiting.empty(); });
        // Checked before the queue, so connections still waiting at a stop are left for the
        // destructor to close.
        if (m_isStopping) return;
        const int client = m_waiting.front();
        m_waiting.pop_front();
        // Held any longer, the lock would keep the acceptor and the other workers idle for a whole
        // conversation.
        lock.unlock();
        Converse(client);
        ++m_closed;
    }
}

void Listener::Converse(int socket) {
    Connection connection(socket, m_stopSignal[0], m_bytesRead);
    for (int served = 1; served <= kRequestsPerConnection; ++served) {
        const auto received = connection.Next();
        if (!received) return;
        Reply reply;
        // An exception that left the thread would end the whole program, so a failed answer
        // becomes a 500 and the connection can go on.
        try {
            reply = m_answer(received->request);
        } catch (const std::exception& error) {
            fmt::print(stderr, "{} {} failed: {}\n", received->request.method, received->request.target, error.what());
            reply = {.status = kServerError};
        }
        // With a limit of 1000, reply 999 may keep the connection and reply 1000 may not, as 1000
        // < 1000 is false.
        if (!connection.Send(reply, received->keepAlive && served < kRequestsPerConnection)) return;
    }
}

}  // namespace Tandrel::Server
