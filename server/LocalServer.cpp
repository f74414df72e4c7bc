#include "server/LocalServer.h"

#include <fmt/core.h>

#include "server/Accounts.h"
#include "server/Listener.h"
#include "server/ServedContent.h"

namespace Tandrel::Server {

namespace {

std::filesystem::path ServedFolder(const ServerOptions& options) {
    if (!options.servedFolder.empty()) return options.servedFolder;
    return std::filesystem::read_symlink("/proc/self/exe").replace_filename("served");
}

/// The undefined-behaviour sanitizer checks the type of an exception that it has not met before with a pipe, which a
/// server that has run out of file descriptors cannot make, and would then take a sound exception for a broken one.
__attribute__((no_sanitize("vptr"))) const char* WhatFailed(const std::exception& error) {
    return error.what();
}

}  // namespace

LocalServer::LocalServer(const ServerOptions& options)
    : m_accounts(std::make_unique<Accounts>(options.dataFolder / "accounts.sqlite")),
      m_listener(std::make_unique<Listener>(options.port)),
      m_url(m_listener->Url()),
      m_content(std::make_unique<ServedContent>(ServedFolder(options), m_url)) {
    m_listener->Start([this](const Request& request) { return Handle(request); });
}

LocalServer::~LocalServer() {
    // Requests under way use the other members.
    m_listener.reset();
}

void LocalServer::SetFilter(Filter filter) {
    const std::scoped_lock lock(m_filterMutex);
    m_filter = std::move(filter);
}

Reply LocalServer::Handle(const Request& request) {
    std::unique_lock lock(m_filterMutex);
    const Filter filter = m_filter;
    lock.unlock();
    return filter ? filter(request, [&] { return Answer(request); }) : Answer(request);
}

Reply LocalServer::Answer(const Request& request) {
    try {
        if (!request.path.empty() && request.path[0] == "users") return m_accounts->Handle(request);
        if (request.method == "GET") return m_content->Get(request);
        throw Refusal{kNotFound};
    } catch (const Refusal& refusal) {
        return RefusalReply(refusal);
    } catch (const std::exception& error) {
        fmt::print(stderr, "{} {} failed: {}\n", request.method, request.target, WhatFailed(error));
        return {.status = kServerError};
    }
}

}  // namespace Tandrel::Server
