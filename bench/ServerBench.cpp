#include <algorithm>

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "drive/TemporaryFolder.h"
#include "server/LocalServer.h"
#include "window/Usage.h"

namespace Tandrel {
namespace {

constexpr int kBodies = 10;
constexpr std::size_t kBodyBytes = 50 * 1024 * 1024;
constexpr std::size_t kChunkBytes = 16 * 1024;

/// Sends one chunked spend of `kBodyBytes`, for as long as the server reads it, and gives its status. The memory is
/// looked at after every chunk, the highest kept in `highest`.
int SendHugeSpend(const std::string& url, double& highest) {
    const int client = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET,
                        .sin_port = htons(static_cast<std::uint16_t>(std::stoi(url.substr(url.rfind(':') + 1)))),
                        .sin_addr = {}};
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address);

    const std::string head =
        "POST /users/1/gems?action=spend HTTP/1.1\r\nHost: 127.0.0.1\r\n"
        "Content-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n";
    const std::string chunk = fmt::format("{:x}\r\n{}\r\n", kChunkBytes, std::string(kChunkBytes, ' '));
    bool isOpen = send(client, head.data(), head.size(), MSG_NOSIGNAL) > 0;
    for (std::size_t sent = 0; isOpen && sent < kBodyBytes; sent += kChunkBytes) {
        isOpen = send(client, chunk.data(), chunk.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(chunk.size());
        highest = std::max(highest, Bench::MemoryMiB("VmRSS:"));
    }
    if (isOpen) send(client, "0\r\n\r\n", 5, MSG_NOSIGNAL);

    char reply[64] = {};
    const ssize_t read = recv(client, reply, sizeof reply - 1, 0);
    close(client);
    int status = 0;
    if (read > 0) std::sscanf(reply, "HTTP/1.1 %d", &status);
    return status;
}

/// What the server's memory does while ten spends of 50 MB each, chunked, arrive one after the other.
void ServerHugeChunkedSpends(benchmark::State& state) {
    for (auto _ : state) {
        const TemporaryFolder folder;
        const Server::LocalServer server({.dataFolder = folder.Path()});
        const double before = Bench::MemoryMiB("VmRSS:");
        double highest = before;
        int refused = 0;
        for (int body = 0; body < kBodies; ++body)
            refused += SendHugeSpend(server.Url(), highest) == Server::kPayloadTooLarge ? 1 : 0;
        state.counters["memoryBeforeMiB"] = before;
        state.counters["memoryHighestMiB"] = highest;
        state.counters["memoryAfterMiB"] = Bench::MemoryMiB("VmRSS:");
        state.counters["refusedAs413"] = refused;
    }
}
BENCHMARK(ServerHugeChunkedSpends)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Tandrel
