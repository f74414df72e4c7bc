#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "drive/ChildProcess.h"
#include "server/Message.h"
#include "support/RawClient.h"
#include "support/TemporaryFolder.h"

namespace Tandrel::Server {
namespace {

using Drive::ChildProcess;
using nlohmann::json;

/// `velvetine-server` in a process of its own, which a test may kill or starve of file descriptors.
class ServerProcessTest : public testing::Test {
protected:
    struct Player {
        std::string path;
        std::string token;
    };

    /// Starts the server anew on the same accounts; with a limit, it may hold that many file descriptors at most.
    void Start(int mostFiles = 0) {
        m_server.reset();
        std::string command = R"(exec "$0" --port 0 --data-dir "$1")";
        if (mostFiles > 0) command = fmt::format("ulimit -n {} && {}", mostFiles, command);
        m_server.emplace(std::vector<std::string>{"sh", "-c", command, ChildProcess::Sibling("velvetine-server"),
                                                  m_folder.Path().string()});
        const std::string serving = m_server->AwaitLine("Serving on ");
        m_url = serving.substr(serving.find("http://"));
    }

    void Kill() {
        m_server->Signal(SIGKILL);
        m_server->Wait();
    }

    Player Guest() {
        const json user = json::parse(Exchange(m_url, RawRequest("PUT /users?action=login HTTP/1.1",
                                                                 {"Host: 127.0.0.1"}, R"({"platform": "guest"})"))
                                          .body);
        return {"/users/" + user.at("_id").get<std::string>(), user.at("accessToken")};
    }

    /// Whether the server holds every file descriptor below the limit, so that it can open nothing more.
    bool HoldsEveryFile(int mostFiles) const {
        for (int file = 0; file < mostFiles; ++file) {
            std::error_code error;
            if (!std::filesystem::is_symlink(fmt::format("/proc/{}/fd/{}", m_server->Id(), file), error)) return false;
        }
        return true;
    }

    /// The processor time that the server has had, in clock ticks.
    long ProcessorTime() const {
        std::ifstream stat(fmt::format("/proc/{}/stat", m_server->Id()));
        const std::string line(std::istreambuf_iterator<char>(stat), {});
        // After the name, which may hold anything, come the state and then, as the 12th and 13th fields, the time in
        // user and kernel mode.
        std::istringstream fields(line.substr(line.rfind(')') + 2));
        std::string field;
        for (int skipped = 0; skipped < 11; ++skipped) fields >> field;
        long user = 0;
        long kernel = 0;
        fields >> user >> kernel;
        return user + kernel;
    }

    TemporaryFolder m_folder;
    std::optional<ChildProcess> m_server;
    std::string m_url;
};

TEST_F(ServerProcessTest, EveryCopyOfAKeyGetsItsFirstAnswerThoughTheServerIsKilledAmongThem) {
    constexpr int kRuns = 16;
    constexpr int kFewestCopies = 4;
    constexpr int kMoreCopies = 8;
    for (int seed = 0; seed < kRuns; ++seed) {
        std::mt19937 random(seed);
        Start();
        const Player player = Guest();
        const auto change = [&](std::string_view action, int amount, std::string_view key) {
            return RawRequest(
                fmt::format("POST {}/coins?action={} HTTP/1.1", player.path, action),
                {"Host: 127.0.0.1", "Authorization: Bearer " + player.token, fmt::format("Idempotency-Key: {}", key)},
                fmt::format(R"({{"amount": {}}})", amount));
        };
        // With 120 coins, the spend can only be made after the credit.
        const std::string spend = change("spend", 200, "spend");
        const std::string credit = change("add", 100, "credit");

        // The copies of the spend go out together with the credit among them. The server is killed once some have
        // been sent, after the first few of those have been answered, and the rest go to the next server.
        const int copies = kFewestCopies + static_cast<int>(random() % kMoreCopies);
        std::vector<std::string> burst(copies, spend);
        burst.insert(burst.begin() + static_cast<int>(random() % (copies + 1)), credit);
        const int killedAfter = static_cast<int>(random() % burst.size());
        const int answeredFirst = static_cast<int>(random() % (killedAfter + 1));
        SCOPED_TRACE(fmt::format("seed {}: {} copies, killed after {} were sent and {} answered", seed, copies,
                                 killedAfter, answeredFirst));

        std::vector<RawReply> heard;
        const auto send = [&](int first, int last, int answeredBeforeDeath, bool dies) {
            std::vector<std::unique_ptr<RawClient>> clients;
            for (int sent = first; sent < last; ++sent) {
                clients.push_back(std::make_unique<RawClient>(m_url));
                clients.back()->Send(burst[sent]);
            }
            for (int answered = 0; answered < answeredBeforeDeath; ++answered) clients[answered]->Reply();
            if (dies) Kill();
            for (int sent = first; sent < last; ++sent) {
                if (burst[sent] == spend) heard.push_back(ReadReply(clients[sent - first]->Reply()));
            }
        };
        send(0, killedAfter, answeredFirst, true);
        Start();
        send(killedAfter, static_cast<int>(burst.size()), 0, false);
        EXPECT_EQ(json::parse(Exchange(m_url, credit).body)["amount"], 220);

        const RawReply last = Exchange(m_url, spend);
        const int coins =
            json::parse(Exchange(m_url, RawRequest(fmt::format("GET {}/coins HTTP/1.1", player.path),
                                                   {"Host: 127.0.0.1", "Authorization: Bearer " + player.token}))
                            .body)["amount"];
        if (last.status == kConflict) {
            EXPECT_THAT(last.head, testing::HasSubstr("\r\nVelvetine-Refusal: balance"));
            EXPECT_EQ(coins, 220);
        } else {
            EXPECT_EQ(last.status, kOk);
            EXPECT_EQ(json::parse(last.body)["amount"], 20);
            EXPECT_EQ(coins, 20);
        }
        for (const RawReply& copy : heard) {
            if (copy.status == 0) continue;
            EXPECT_EQ(copy.status, last.status);
            EXPECT_EQ(copy.body, last.body);
        }
    }
}

TEST_F(ServerProcessTest, AServerWithNoRoomForAConnectionRestsInsteadOfSpinning) {
    constexpr int kMostFiles = 32;
    Start(kMostFiles);
    // Past what it may hold open, connections wait in its queue, and taking the next one fails for as long as they do.
    std::vector<std::unique_ptr<RawClient>> clients;
    for (int client = 0; client < 2 * kMostFiles; ++client) clients.push_back(std::make_unique<RawClient>(m_url));

    // The window is the server's own: it ends when the server drops the first connection, which has sent nothing, for
    // being idle. A server that spins has had about all of it on one core.
    const long before = ProcessorTime();
    clients.front()->Reply();
    const long spent = ProcessorTime() - before;
    EXPECT_LT(spent, sysconf(_SC_CLK_TCK) / 4);

    clients.clear();
    EXPECT_EQ(Exchange(m_url, RawRequest("GET /remote-config HTTP/1.1", {"Host: 127.0.0.1"})).status, kOk);
}

TEST_F(ServerProcessTest, AFileThatIsThereButCannotBeOpenedIsAFailureOfTheServerItself) {
    constexpr int kMostFiles = 32;
    Start(kMostFiles);
    const std::string request = RawRequest("GET /remote-config HTTP/1.1", {"Host: 127.0.0.1"});
    ASSERT_EQ(Exchange(m_url, request).status, kOk);

    std::vector<std::unique_ptr<RawClient>> clients;
    for (int client = 0; client < 2 * kMostFiles; ++client) clients.push_back(std::make_unique<RawClient>(m_url));
    // The server takes connections, the first one first, until it holds every descriptor that it may.
    ASSERT_TRUE(Eventually([&] { return HoldsEveryFile(kMostFiles); }));
    clients.front()->Send(request);
    const RawReply reply = ReadReply(clients.front()->Reply());
    EXPECT_EQ(reply.status, kServerError);
    EXPECT_THAT(reply.head, testing::Not(testing::HasSubstr(kRefusalHeader)));

    clients.clear();
    EXPECT_EQ(Exchange(m_url, request).status, kOk);
}

}  // namespace
}  // namespace Tandrel::Server
