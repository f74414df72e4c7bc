#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "server/Message.h"

namespace Tandrel::Server {

class Accounts;
class Listener;
class ServedContent;

struct ServerOptions {
    /// Where the accounts are kept.
    std::filesystem::path dataFolder;
    /// What the bake made for the server. Empty means `served` beside the running program.
    std::filesystem::path servedFolder;
    /// 0 takes any free port.
    int port = 0;
};

/// The content and account server. It answers on the loopback address, on threads of its own, for as long as it lives.
class LocalServer {
public:
    /// Stands between a request and its answer. It may call `answer` to have the server act, and change the reply.
    using Filter = std::function<Reply(const Request& request, const std::function<Reply()>& answer)>;

    /// Throws when the port is taken or the folders are unusable.
    explicit LocalServer(const ServerOptions& options);
    ~LocalServer();

    /// The base address, without a trailing slash.
    const std::string& Url() const { return m_url; }
    ServedContent& Content() { return *m_content; }
    /// The filter runs on the server's threads. An empty one removes it.
    void SetFilter(Filter filter);
    /// Answers a request as if it had come over HTTP, filter and all. Any thread may call it.
    Reply Handle(const Request& request);

private:
    Reply Answer(const Request& request);

    std::unique_ptr<Accounts> m_accounts;
    std::unique_ptr<Listener> m_listener;
    std::string m_url;
    std::unique_ptr<ServedContent> m_content;
    std::mutex m_filterMutex;
    Filter m_filter;
};

}  // namespace Tandrel::Server
