#include "server/Listener.h"

#include <sstream>

#include <fmt/core.h>
#include <httplib.h>

namespace Tandrel::Server {

namespace {

constexpr auto kLoopback = "127.0.0.1";
constexpr std::string_view kBearer = "Bearer ";
constexpr std::size_t kLargestBody = 64 * 1024;
constexpr std::size_t kWorkers = 16;
constexpr std::size_t kRequestsPerConnection = 1000;
// An idle connection holds a worker, and stopping waits for the workers.
constexpr int kIdleSeconds = 2;

Request Read(const httplib::Request& http) {
    Request request{.method = http.method,
                    .target = http.target,
                    .action = http.get_param_value("action"),
                    .idempotencyKey = http.get_header_value("Idempotency-Key"),
                    .body = http.body};
    std::istringstream path(http.path);
    path.ignore();
    for (std::string piece; std::getline(path, piece, '/');) request.path.push_back(piece);
    for (const auto& [name, value] : http.params) {
        if (name == "populates[]") request.populates.push_back(value);
    }
    const std::string authorization = http.get_header_value("Authorization");
    if (authorization.starts_with(kBearer)) request.bearerToken = authorization.substr(kBearer.size());
    return request;
}

void Write(const Reply& reply, httplib::Response& http) {
    http.status = reply.status;
    for (const auto& [name, value] : reply.headers) http.set_header(name, value);
    if (!reply.cutAfter) {
        if (!reply.body.empty()) http.set_content(reply.body, reply.contentType);
        return;
    }
    const auto sendPart = [part = reply.body.substr(0, *reply.cutAfter)](size_t, size_t, httplib::DataSink& sink) {
        sink.write(part.data(), part.size());
        return false;
    };
    http.set_content_provider(std::max(reply.body.size(), *reply.cutAfter + 1), reply.contentType, sendPart);
}

}  // namespace

class Listener::Http : public httplib::Server {
public:
    Http() {
        new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
        set_tcp_nodelay(true);
        set_payload_max_length(kLargestBody);
        set_keep_alive_max_count(kRequestsPerConnection);
        set_keep_alive_timeout(kIdleSeconds);
        // The library's default would let a second server share the port, and half of the requests with it.
        set_socket_options([](socket_t socket) {
            const int on = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        });
    }

    int Bind(int port) {
        const int bound = port == 0 ? bind_to_any_port(kLoopback) : (bind_to_port(kLoopback, port) ? port : -1);
        if (bound < 0) throw std::runtime_error(fmt::format("cannot listen on {}:{}", kLoopback, port));
        // The library queues five connections, and a client whose connection is turned away waits a second.
        ::listen(svr_sock_, SOMAXCONN);
        return bound;
    }
};

Listener::Listener(int port) : m_http(std::make_unique<Http>()), m_port(m_http->Bind(port)) {}

Listener::~Listener() {
    if (!m_thread.joinable()) return;
    m_http->stop();
    m_thread.join();
}

std::string Listener::Url() const {
    return fmt::format("http://{}:{}", kLoopback, m_port);
}

void Listener::Start(std::function<Reply(const Request&)> answer) {
    // The library matches a route's pattern by recursion, so a long path is turned away before it gets there.
    m_http->set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
        constexpr std::size_t kLongestPath = 1024;
        if (request.path.size() <= kLongestPath) return Http::HandlerResponse::Unhandled;
        response.status = kNotFound;
        return Http::HandlerResponse::Handled;
    });
    const Http::Handler handler = [answer](const httplib::Request& request, httplib::Response& response) {
        Write(answer(Read(request)), response);
    };
    m_http->Get(".*", handler).Post(".*", handler).Put(".*", handler).Delete(".*", handler);

    m_thread = std::thread([this] { m_http->listen_after_bind(); });
    // A stop that comes before the server runs would be lost.
    while (!m_http->is_running()) std::this_thread::yield();
}

}  // namespace Tandrel::Server
