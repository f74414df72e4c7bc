#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/Message.h"

namespace Tandrel::Server {

/// The HTTP side of the server: holds a loopback port, and hands every request to one function on worker threads.
class Listener {
public:
    /// The reply to the last of these closes the connection.
    static constexpr int kRequestsPerConnection = 1000;

    /// Port 0 takes any free one.
    explicit Listener(int port);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    std::string Url() const;
    void Start(std::function<Reply(const Request&)> answer);
    /// Every byte read from clients for their requests so far, and not what is dropped as a connection closes.
    std::uint64_t BytesRead() const { return m_bytesRead; }
    /// Connections that the server has closed so far.
    std::uint64_t Closed() const { return m_closed; }

private:
    void Accept();
    void Work();
    void Converse(int socket);

    int m_socket = -1;
    int m_port = 0;
    /// Becomes readable when the server stops, which ends every wait.
    int m_stopSignal[2] = {-1, -1};
    std::function<Reply(const Request&)> m_answer;
    std::atomic<std::uint64_t> m_bytesRead = 0;
    std::atomic<std::uint64_t> m_closed = 0;

    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::deque<int> m_waiting;
    bool m_isStopping = false;
    std::thread m_acceptor;
    std::vector<std::thread> m_workers;
};

}  // namespace Tandrel::Server
