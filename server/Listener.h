#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "server/Message.h"

namespace Tandrel::Server {

/// The HTTP side of the server: holds a loopback port, and hands every request to one function on worker threads.
class Listener {
public:
    /// Port 0 takes any free one.
    explicit Listener(int port);
    ~Listener();

    std::string Url() const;
    void Start(std::function<Reply(const Request&)> answer);

private:
    class Http;

    std::unique_ptr<Http> m_http;
    int m_port;
    std::thread m_thread;
};

}  // namespace Tandrel::Server
