/*
 * Sends hand-written HTTP bytes to a real listener and checks the reply, the state of the
 * connection and which requests reached the handler. The fixture's handler keeps a copy of each
 * request it is given, so a test can prove that refused bytes were never acted on. The cases cover
 * where a request ends, lines split between reads, closing while replies are still unsent, and the
 * limits on head and body. Where timing matters, the tests wait on the listener's own counters of
 * bytes read and connections closed.
 */
#include <memory>
#include <mutex>

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "server/Connection.h"
#include "server/Listener.h"
#include "support/RawClient.h"

namespace Tandrel::Server {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

// 52,428,800 bytes, far past the body limit, so a refusal has to come while the client is still
// sending.
constexpr std::size_t kHugeBody = 50 * 1024 * 1024;
constexpr std::string_view kRequestStart = "POST /users/1/gems?action=spend HTTP/1.1\r\nHost: 127.0.0.1\r\n";
/// Sent after a request that is to be refused: a server that reads on would act on it.
constexpr std::string_view kSmuggled = "GET /smuggled HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
// The length must match the 13 bytes of the body exactly: these requests are sent back to back,
// and a wrong count would shift the start of the next one.
constexpr std::string_view kCredit =
    "POST /users/1/gems?action=add HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 13\r\n\r\n{\"amount\": 1}";

class ListenerTest : public testing::Test {
protected:
    // The lock is needed because the handler may run while the test's own thread reads the list.
    // The answer is the same for any request, so tests tell requests apart by what was recorded.
    ListenerTest() {
        m_listener.Start([this](const Request& request) {
            const std::scoped_lock lock(m_mutex);
            m_heard.push_back(request);
            return Server::Reply{.body = R"({"amount": 1})"};
        });
    }

    // Returns a copy, so the caller can go through it without the lock while the handler goes on
    // appending.
    std::vector<Request> Heard() {
        const std::scoped_lock lock(m_mutex);
        return m_heard;
    }

    // Port 0 lets the system pick a free port, which is why clients ask for Url().
    Listener m_listener{0};
    std::mutex m_mutex;
    std::vector<Request> m_heard;
};

TEST_F(ListenerTest, AWellFramedRequestIsReadWholeAndTheConnectionGoesOn) {
    RawClient client(m_listener.Url());
    // Two requests go out in one send. The first body comes in chunks of 6, 6 and 1 bytes, which
    // join to the 13 bytes {"amount": 5}; the chunk extension and the trailer must not end up in
    // it. The second request is found only if the first is read to the exact end of its trailers.
    client.Send(std::string(kRequestStart) +
                "Transfer-Encoding: chunked\r\nExpect: 100-continue\r\n\r\n"
                "6;note=x\r\n{\"amou\r\n6\r\nnt\": 5\r\n1\r\n}\r\n0\r\nX-Trailer: 1\r\n\r\n" +
                std::string(kRequestStart) + "Content-Length: 2\r\nConnection: close\r\n\r\n{}");

    // The interim reply to the Expect field has to come before the final one.
    EXPECT_THAT(client.Reply(), StartsWith("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\n"));
    const std::vector<Request> heard = Heard();
    ASSERT_EQ(heard.size(), 2);
    EXPECT_EQ(heard[0].body, R"({"amount": 5})");
    EXPECT_EQ(heard[0].path, (std::vector<std::string>{"users", "1", "gems"}));
    EXPECT_EQ(heard[0].action, "spend");
    EXPECT_EQ(heard[1].body, "{}");
}

// Each row breaks one rule of framing or of the head, and is followed by a complete request that
// must not be answered or heard.
TEST_F(ListenerTest, FramingThatCouldBeReadTwoWaysIsRefusedAndEndsTheConnection) {
    struct Case {
        const char* what;
        std::string request;
        int status = kBadRequest;
        /// What a reader that took lines to end with an LF alone would read next.
        std::string_view smuggled = kSmuggled;
    };
    // Completes a head with the given fields and adds a body that begins with {}. Fields may
    // themselves hold an empty line, in which case what follows it is already body: "1\r\n{}"
    // declares a chunk of one byte and then has } where the line end belongs.
    const auto withFields = [](std::string_view fields) {
        return fmt::format("{}{}\r\n\r\n{{}}\r\n0\r\n\r\n", kRequestStart, fields);
    };
    // A sound chunked head, so that the line endings in the body are the one thing wrong in the
    // rows that use it.
    const std::string chunked = std::string(kRequestStart) + "Transfer-Encoding: chunked\r\n\r\n";
    constexpr std::string_view kSmuggledAfterLineFeeds = "GET /smuggled HTTP/1.1\nHost: 127.0.0.1\n\n";
    constexpr std::string_view kSmuggledAfterCarriageReturns = "GET /smuggled HTTP/1.1\rHost: 127.0.0.1\r\r";
    // The request start already has a Host, so one more makes two. The rows with a NUL give their
    // lengths, 30 and 29, because a string_view made from a bare literal would stop at the NUL and
    // drop the rest.
    const Case cases[] = {
        {"two lengths", withFields("Content-Length: 2\r\nContent-Length: 3")},
        {"a length twice", withFields("Content-Length: 2\r\nContent-Length: 2")},
        {"a list of lengths", withFields("Content-Length: 2, 2")},
        {"a signed length", withFields("Content-Length: +2")},
        {"a hexadecimal length", withFields("Content-Length: 0x2")},
        {"an empty length", withFields("Content-Length:")},
        {"chunked beside a length", withFields("Transfer-Encoding: chunked\r\nContent-Length: 2")},
        {"chunked twice", withFields("Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked")},
        {"a coding before chunked", withFields("Transfer-Encoding: gzip, chunked")},
        {"another coding", withFields("Transfer-Encoding: identity")},
        {"chunked in HTTP/1.0",
         "POST /users/1/gems?action=spend HTTP/1.0\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n"
         "2\r\n{}\r\n0\r\n\r\n"},
        {"two tokens", withFields("Authorization: Bearer a\r\nAuthorization: Bearer b\r\nContent-Length: 2")},
        {"two keys", withFields("Idempotency-Key: a\r\nIdempotency-Key: b\r\nContent-Length: 2")},
        {"two hosts", withFields("Host: 127.0.0.1\r\nContent-Length: 2")},
        {"HTTP/1.1 without a host", "POST /users/1/gems?action=spend HTTP/1.1\r\nContent-Length: 2\r\n\r\n{}"},
        {"a space before a colon", withFields("Content-Length : 2")},
        {"a folded line", withFields("Content-Length: 2\r\nX-Note: a\r\n b")},
        {"a NUL", withFields(std::string_view("Content-Length: 2\r\nX-Note: a\0b", 30))},
        {"a CR", withFields("Content-Length: 2\r\nX-Note: a\rb")},
        {"an LF", withFields("Content-Length: 2\r\nX-Note: a\nb")},
        {"a NUL in a name", withFields(std::string_view("Content-Length: 2\r\nX-\0Note: a", 29))},
        {"a line without a colon", withFields("Content-Length: 2\r\nX-Note")},
        {"lines that end with an LF",
         "POST /users/1/gems?action=spend HTTP/1.1\nHost: 127.0.0.1\nContent-Length: 2\n\n{}", kBadRequest,
         kSmuggledAfterLineFeeds},
        {"a head that ends with an LF", std::string(kRequestStart) + "Content-Length: 2\r\n\n{}", kBadRequest,
         kSmuggledAfterLineFeeds},
        {"a chunk size that is not hexadecimal", withFields("Transfer-Encoding: chunked\r\n\r\n2x")},
        {"a chunk longer than its size", withFields("Transfer-Encoding: chunked\r\n\r\n1\r\n{}")},
        {"a chunk line that ends with an LF", chunked + "2\n{}\n0\n\n", kBadRequest, kSmuggledAfterLineFeeds},
        {"a trailer that ends with an LF", chunked + "2\r\n{}\r\n0\r\nX-Trailer: 1\n\n", kBadRequest,
         kSmuggledAfterLineFeeds},
        {"lines that end with a CR",
         "POST /users/1/gems?action=spend HTTP/1.1\rHost: 127.0.0.1\rContent-Length: 2\r\r{}", kBadRequest,
         kSmuggledAfterCarriageReturns},
        {"a head that ends with a CR", std::string(kRequestStart) + "Content-Length: 2\r\n\r{}", kBadRequest,
         kSmuggledAfterCarriageReturns},
        {"a chunk line that ends with a CR", chunked + "2\r{}\r0\r\r", kBadRequest, kSmuggledAfterCarriageReturns},
        {"a trailer that ends with a CR", chunked + "2\r\n{}\r\n0\r\nX-Trailer: 1\r\r", kBadRequest,
         kSmuggledAfterCarriageReturns},
        {"a body to inflate", withFields("Content-Encoding: gzip\r\nContent-Length: 2"), kUnsupportedMediaType},
    };
    // A refusal ends its connection, so each row needs a new client.
    for (const Case& refused : cases) {
        RawClient client(m_listener.Url());
        client.Send(refused.request + std::string(refused.smuggled));

        const std::string& reply = client.Reply();
        EXPECT_THAT(reply, StartsWith(fmt::format("HTTP/1.1 {} ", refused.status))) << refused.what;
        EXPECT_THAT(reply, HasSubstr("Velvetine-Refusal: request\r\n")) << refused.what;
        EXPECT_TRUE(client.IsClosed()) << refused.what;
    }
    // Checked after all rows: neither a refused request nor one that followed it may have reached
    // the handler.
    EXPECT_THAT(Heard(), testing::IsEmpty());
}

TEST_F(ListenerTest, ACarriageReturnThatEndsWhatWasReadWaitsForItsLineFeed) {
    // Each piece ends with the CR of a line whose LF comes in the next read: in the head, at its end, after a chunk's
    // size, after the last chunk, after a trailer and at the end of the trailers.
    const std::string_view pieces[] = {
        "POST /users/1/gems?action=spend HTTP/1.1\r",
        "\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r",
        "\n2\r",
        "\n{}\r\n0\r",
        "\nX-Trailer: 1\r",
        "\n\r",
        "\n",
    };
    RawClient client(m_listener.Url());
    std::size_t sent = 0;
    for (const std::string_view piece : pieces) {
        ASSERT_TRUE(client.SendUnread(piece));
        sent += piece.size();
        // Waiting until the server has read this piece keeps the next from joining it in one read,
        // which would put the CR and its LF together and test nothing. The counter can be compared
        // directly because this client is the listener's first.
        ASSERT_TRUE(Eventually([&] { return m_listener.BytesRead() >= sent; }));
    }

    EXPECT_THAT(client.Reply(), StartsWith("HTTP/1.1 200 OK\r\n"));
    const std::vector<Request> heard = Heard();
    ASSERT_EQ(heard.size(), 1);
    EXPECT_EQ(heard[0].body, "{}");
}

TEST_F(ListenerTest, EveryReplyWrittenBeforeTheServerClosesArrivesThoughTheClientSendsOnAndReadsLate) {
    struct Case {
        const char* what;
        // How many credits, each answered with 200, go ahead of the last request.
        int creditsBefore;
        std::string last;
        int lastStatus;
        bool isLastHeard;
    };
    // More replies than a client that reads nothing takes in at once: the rest are still the server's to send when it
    // closes.
    constexpr int kCreditsBefore = 100;
    // The three ways a connection ends here. In the third row the credits before are one short of
    // the limit, so the last credit is the request that reaches it.
    const Case cases[] = {
        {"a refusal", kCreditsBefore, std::string(kRequestStart) + "Content-Length: 2\r\nContent-Length: 3\r\n\r\n{}",
         kBadRequest, false},
        {"Connection: close", kCreditsBefore,
         std::string(kRequestStart) + "Connection: close\r\nContent-Length: 2\r\n\r\n{}", kOk, true},
        {"the last request a connection may carry", Listener::kRequestsPerConnection - 1, std::string(kCredit), kOk,
         true},
    };
    // More than the server reads at once, so that some of it is still unread when the server closes.
    std::string sentOn;
    while (sentOn.size() < 2 * Connection::kLargestHead) sentOn += kCredit;
    constexpr int kConnectionsEach = 50;
    // A client that keeps its side open is one that the server stops waiting for.
    constexpr int kOneInThisManyKeepsItsSideOpen = 10;

    // Keeps the clients alive and their replies unread until the server has closed all the
    // connections.
    std::vector<std::pair<const Case*, std::unique_ptr<RawClient>>> clients;
    std::size_t heard = 0;
    for (const Case& ending : cases) {
        std::string requests;
        for (int credit = 0; credit < ending.creditsBefore; ++credit) requests += kCredit;
        // What is sent on consists of sound credits, so a server that went on handling them would
        // show up as too many requests heard.
        requests += ending.last + sentOn;
        for (int connection = 0; connection < kConnectionsEach; ++connection) {
            auto& [_, client] = clients.emplace_back(&ending, std::make_unique<RawClient>(m_listener.Url()));
            client->SendUnread(requests);
            // Connections 0, 10, 20, 30 and 40 of each row keep their side open; the other 45 end
            // it.
            if (connection % kOneInThisManyKeepsItsSideOpen != 0) client->EndSending();
        }
        // The refused request never reaches the handler: the first row adds 50 * 100 = 5000, the
        // second 50 * 101 = 5050.
        heard += kConnectionsEach * (ending.creditsBefore + (ending.isLastHeard ? 1 : 0));
    }
    // Reading starts after this, so replies still unsent at the close must have been delivered
    // without the client's help.
    ASSERT_TRUE(Eventually([&] { return m_listener.Closed() == clients.size(); }));

    int lost = 0;
    for (const auto& [ending, client] : clients) {
        std::vector<int> expected(ending->creditsBefore, kOk);
        expected.push_back(ending->lastStatus);
        std::vector<int> statuses;
        for (const RawReply& reply : ReadReplies(client->Reply())) statuses.push_back(reply.status);
        // Statuses are compared as a whole list, so a missing, extra or reordered one counts. The
        // total is reported once instead of a failure for each connection.
        if (statuses != expected) ++lost;
    }
    EXPECT_EQ(lost, 0) << "connections of " << clients.size() << " lost replies";
    EXPECT_EQ(Heard().size(), heard);
}

TEST_F(ListenerTest, AHeadIsReadUpTo16KBWithTheEmptyLineThatEndsIt) {
    struct Case {
        std::size_t size;
        int status;
    };
    constexpr std::size_t kLargest = Connection::kLargestHead;
    const Case cases[] = {
        {kLargest - 1, kOk},           {kLargest, kOk}, {kLargest + 1, kHeadTooLarge}, {kLargest + 4, kHeadTooLarge},
        {2 * kLargest, kHeadTooLarge},
    };
    std::size_t read = 0;
    for (const auto& [size, status] : cases) {
        const std::string start = std::string(kRequestStart) + "Connection: close\r\nX-Note: ";
        // Pads the head to exactly the wanted size; the 4 is the CRLF of the last field and the
        // empty line. The start takes 86 bytes, so a head of 1000 would get 910 letters.
        const std::string head = start + std::string(size - start.size() - 4, 'x') + "\r\n\r\n";
        ASSERT_EQ(head.size(), size);
        RawClient client(m_listener.Url());
        client.Send(head);

        const std::string& reply = client.Reply();
        EXPECT_THAT(reply, StartsWith(fmt::format("HTTP/1.1 {} ", status))) << size;
        EXPECT_TRUE(client.IsClosed()) << size;
        if (status == kOk) ++read;
        // Checked after each size, so that a head which is too large is seen not to reach the
        // handler.
        EXPECT_EQ(Heard().size(), read) << size;
    }
}

TEST_F(ListenerTest, ABodyPastTheLimitIsRefusedOnceItPassesItHoweverItIsFramed) {
    constexpr std::size_t kPiece = 16 * 1024;
    struct Case {
        const char* what;
        std::string fields;
        /// What follows the head, over and over.
        std::string piece;
        // Sent once between the head and the pieces. The single huge chunk needs it for its size
        // line, 3200000 in hexadecimal.
        std::string start = {};
    };
    const std::string bytes(kPiece, 'x');
    std::string byteChunks;
    while (byteChunks.size() < kPiece) byteChunks += "1\r\nx\r\n";
    // The same excess in four framings. In the last, a chunk spends 6 bytes on one byte of body,
    // so the framing grows five times as fast as the body and needs a bound of its own.
    const Case cases[] = {
        {"a length", fmt::format("Content-Length: {}", kHugeBody), bytes},
        {"one chunk", "Transfer-Encoding: chunked", bytes, fmt::format("{:x}\r\n", kHugeBody)},
        {"chunks of 16 KB", "Transfer-Encoding: chunked", fmt::format("{:x}\r\n{}\r\n", kPiece, bytes)},
        {"chunks of a byte", "Transfer-Encoding: chunked", byteChunks},
    };
    constexpr int kBodiesEach = 10;
    // The most the server may read of one request before it gives up: a full head, a full body and
    // the framing allowed around it.
    constexpr std::size_t kMostRead = Connection::kLargestHead + Connection::kLargestBody + Connection::kLargestFraming;
    for (const Case& huge : cases) {
        for (int body = 0; body < kBodiesEach; ++body) {
            // The counter runs on over all connections, so the share of this one is a difference.
            const std::uint64_t readBefore = m_listener.BytesRead();
            RawClient client(m_listener.Url());
            client.Send(std::string(kRequestStart) + huge.fields + "\r\n\r\n" + huge.start);
            // Goes on until the server stops taking bytes. The bound on what was sent ends the
            // loop, and fails the check below, if it never does.
            while (client.Sent() < kHugeBody && client.Send(huge.piece)) {
            }

            EXPECT_THAT(client.Reply(), StartsWith("HTTP/1.1 413 Content Too Large\r\n")) << huge.what;
            EXPECT_TRUE(client.IsClosed()) << huge.what;
            EXPECT_LT(client.Sent(), kHugeBody) << huge.what;
            EXPECT_LE(m_listener.BytesRead() - readBefore, kMostRead) << huge.what;
        }
    }
    EXPECT_THAT(Heard(), testing::IsEmpty());
}

}  // namespace
}  // namespace Tandrel::Server
