/*
 * Drives ApiHandler against the test server and, where the arrival of single pieces matters,
 * against a hand-run socket or a slowed link. A test scripts replies or faults on m_requests,
 * awaits a call, and then compares the result with the recorded requests and the log. Reads,
 * changes, headers, retries and the stored token are covered this way. The last test needs no
 * server and reads a time out of an id.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "core/account/StoredIdentity.h"
#include "core/account/User.h"
#include "core/api/ApiHandler.h"
#include "core/api/MongoUtil.h"
#include "core/content/Book.h"
#include "drive/SlowLink.h"
#include "engine/io/Files.h"
#include "engine/io/HttpClient.h"
#include "support/ServerTest.h"

namespace Tandrel::Api {
namespace {

/// A loopback server of one connection, which writes its reply when the test says.
class ByHandServer {
public:
    // The listener does not block, so Accepts() can be polled between frames without stopping the
    // client it waits for.
    ByHandServer() : m_listener(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0)) {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
        socklen_t size = sizeof address;
        // Port 0 lets the system pick a free port, so getsockname has to follow bind to learn
        // which one it was.
        if (bind(m_listener, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(m_listener, 1) != 0 ||
            getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            throw std::runtime_error("Cannot listen on loopback");
        }
        m_port = ntohs(address.sin_port);
    }
    // The object owns its descriptors, and a copy would close them a second time.
    ByHandServer(const ByHandServer&) = delete;
    ByHandServer& operator=(const ByHandServer&) = delete;
    ~ByHandServer() {
        HangUp();
        close(m_listener);
    }

    std::string Url() const { return fmt::format("http://127.0.0.1:{}", m_port); }

    /// Takes the first connection once it is there, and then listens no more.
    bool Accepts() {
        // While nobody has connected, accept returns -1, so m_connection stays negative and the
        // next poll tries again.
        if (m_connection < 0) m_connection = accept(m_listener, nullptr, nullptr);
        // Closing the listener makes later connections to this port fail. A fresh socket that does
        // not listen takes its place, so the destructor still has a descriptor of its own to
        // close.
        if (m_connection >= 0) close(std::exchange(m_listener, socket(AF_INET, SOCK_STREAM, 0)));
        return m_connection >= 0;
    }
    void Write(std::string_view bytes) const {
        EXPECT_EQ(send(m_connection, bytes.data(), bytes.size(), 0), bytes.size());
    }
    void HangUp() {
        // The exchange leaves -1 behind, so the destructor's call does nothing after a test has
        // hung up itself.
        if (m_connection >= 0) close(std::exchange(m_connection, -1));
    }

private:
    int m_listener;
    int m_connection = -1;
    int m_port = 0;
};

using Account::Gem;
using Content::Book;

class ApiHandlerTest : public ServerTest {
protected:
    static ApiHandler Client() { return ApiHandler::Configured(); }
    // Needs at least one recorded request, since back() on an empty list is undefined.
    std::string LastTarget() const { return m_requests.Requests().back().target; }
};

TEST_F(ApiHandlerTest, BuildsAddressesWithoutEscaping) {
    m_requests.Answer("/", {.body = "{}"});
    // Parameters are joined with "&" and otherwise left as they are. An empty last one still gets
    // its separator, so "a=1" and "" give "?a=1&", while an empty first one adds nothing, so ""
    // and "b=2&c" give "?b=2&c".
    const std::pair<Params, std::string> cases[] = {
        {{}, "/a"}, {{"p[]=x", "p[]=y"}, "/a?p[]=x&p[]=y"}, {{"a=1", ""}, "/a?a=1&"}, {{"", "b=2&c"}, "/a?b=2&c"}};
    for (const auto& [param, target] : cases) {
        EXPECT_TRUE(Await(Client().GetOne<Book>("a", param)));
        EXPECT_EQ(LastTarget(), target);
    }
    // No id and an empty id differ: the first leaves the address at "/a", the second still adds
    // the slash.
    Await(Client().Put("a", Gem{1}, std::nullopt));
    EXPECT_EQ(LastTarget(), "/a");
    Await(Client().Put("a", Gem{1}, ""));
    EXPECT_EQ(LastTarget(), "/a/");
    EXPECT_TRUE(Await(Client().Delete<Book>("a", "7")));
    EXPECT_EQ(m_requests.Count("DELETE /a/7"), 1);
    EXPECT_EQ(Files::Read(Await(Client().GetHtml("page"))), "{}");
}

TEST_F(ApiHandlerTest, TriesThreeTimesForAWholeReplyWithABodyWhateverItsStatus) {
    // One call makes three attempts: three requests, three empty replies, and two retries logged
    // between them.
    EXPECT_FALSE(Await(Client().GetOneById<Book>("books", "unknown")));
    EXPECT_EQ(m_requests.Count("/books/unknown"), 3);
    EXPECT_EQ(TimesLogged("Retry web request"), 2);
    EXPECT_EQ(TimesLogged("Returned data is empty."), 3);

    // Two cut replies use up the first two attempts, so the list comes from the third and last.
    m_requests.Fail("/banners", Fault::CutShort, {.count = 2});
    EXPECT_EQ(Await(Client().GetList<Content::Banner>("banners")).value().size(), 1);

    // A 404 with a body is read like any other reply, so a caller gets a record and not an empty
    // result.
    m_requests.Answer("/missing", {.status = 404, .body = R"({"title": "Not found", "other": 1})"});
    EXPECT_EQ(Await(Client().GetOne<Book>("missing"))->title, "Not found");

    Application::SetNetworkReachable(false);
    EXPECT_FALSE(Await(Client().GetList<Content::Banner>("banners")));
    // The three requests are those of the cut replies above; the call made while offline added
    // none.
    EXPECT_EQ(m_requests.Count("/banners"), 3);
}

TEST_F(ApiHandlerTest, AReplyInPiecesIsTakenOnceItIsWholeAndOneCutOffIsTriedAgain) {
    // Far fewer than the second between two looks at a reply that is still arriving.
    constexpr int kFramesForTheRest = 20;
    // The predicate counts down its own copy of `frames` and is true when that copy has reached
    // zero, so for 20 it is true on the 21st time it is asked.
    const auto stepFor = [this](int frames) { StepUntil([&] { return frames-- == 0; }); };
    const std::string body = R"({"title": "Slow"})";
    const std::string head = fmt::format("HTTP/1.1 200 OK\r\nContent-Length: {}\r\n\r\n", body.size());
    for (const bool isCutOff : {false, true}) {
        ByHandServer server;
        // The handler is a temporary that is gone after this line, so the running call must not
        // depend on it.
        const auto call = ApiHandler(server.Url()).GetOne<Book>("books/1");
        StepUntil([&] { return server.Accepts(); });
        // The head promises 17 bytes, and only the first four, {"ti, follow. The client can
        // therefore tell that the reply is not whole yet.
        server.Write(head + body.substr(0, 4));
        stepFor(kFramesForTheRest);
        EXPECT_FALSE(call.IsDone());

        isCutOff ? server.HangUp() : server.Write(body.substr(4));
        stepFor(kFramesForTheRest);
        ASSERT_TRUE(call.IsDone());
        const std::shared_ptr<Book> book = call.Result();
        EXPECT_EQ(book ? book->title : "none", isCutOff ? "none" : "Slow");
        // The two later attempts find nobody listening.
        EXPECT_EQ(TimesLogged("Returned data is empty."), isCutOff ? 2 : 0);
    }
    // Counted over both passes: the whole reply needs no retry, so both belong to the one that was
    // cut off.
    EXPECT_EQ(TimesLogged("Retry web request"), 2);
    EXPECT_FALSE(WasLogged("No yet done."));
}

TEST_F(ApiHandlerTest, RepliesInPiecesOverASlowLinkAreTakenWithoutWaitingForALook) {
    // Gaps of several frames, so that the game sees the first pieces on their own.
    const Drive::SlowLink link(m_server.Url(), {.gap = std::chrono::milliseconds(100)});
    ApiHandler api(link.Url());
    // The next look at a reply that is still arriving would come after this many frames.
    constexpr int kFramesOfALook = 300;
    // The interval is stretched so that a call which merely waited for its next look would still
    // be running when the frames are used up, and the IsDone check would fail.
    api.requestCompletionInterval = 5;
    for (const std::string endPoint : {"banners", "bookshelves"}) {
        const auto list = api.GetList<Content::Banner>(endPoint);
        int frames = 0;
        // The frame limit ends the loop for a call that never finishes, so the test fails instead
        // of hanging.
        StepUntil([&] { return list.IsDone() || ++frames == kFramesOfALook; });
        ASSERT_TRUE(list.IsDone()) << endPoint;
        EXPECT_FALSE(list.Result().value().empty());
    }
}

TEST_F(ApiHandlerTest, ACallThatCannotBePreparedSendsNothing) {
    EXPECT_FALSE(Await(ApiHandler().GetOne<Book>("a")));
    EXPECT_TRUE(WasLogged("Must set urlDomain before use."));
    EXPECT_FALSE(Await(ApiHandler("file://").GetOne<Book>("etc/passwd")));
    // The line break in the value would start a second header in the request, so the call has to
    // fail. The value must not reach the log either, not even in a message about the failure.
    EXPECT_FALSE(Await(Client().AddHeader("Authorization", "secret\r\nHost: x").GetOne<Book>("a")));
    EXPECT_FALSE(WasLogged("secret"));
    EXPECT_FALSE(WasLogged("Sending a"));
}

TEST_F(ApiHandlerTest, AReplyThatIsNotTheRecordFailsAReadAndGivesAChangeNothing) {
    // Brackets nested 200,000 deep would exhaust the stack of a parser that recurses without a
    // limit; a JsonError is expected here, as for the other bad replies.
    const std::string deep = std::string(200'000, '[') + std::string(200'000, ']');
    // In order: JSON that breaks off, no JSON at all, a number for a text, a text for a record, a
    // number beyond the range of a double, and the deep nesting.
    const std::string replies[] = {R"({"title": "secret)", "<html>",
                                   R"({"title": 7})",      R"({"category": "not expanded"})",
                                   R"({"title": 1e999})",  R"({"chapters": )" + deep + "}"};
    for (const std::string& reply : replies) {
        m_requests.Clear();
        m_requests.Answer("/", {.body = reply});
        EXPECT_THROW(Await(Client().GetOne<Book>("a")), JsonError) << reply.substr(0, 30);
        EXPECT_THROW(Await(Client().GetList<Book>("a")), JsonError);
        // The same replies do not throw from a change; it returns an empty result, which its
        // caller has to check.
        EXPECT_FALSE(Await(Client().Post("a", Gem{1})));
    }
    EXPECT_FALSE(WasLogged("secret"));

    m_requests.Clear();
    m_requests.Answer("/list", {.body = "[]"});
    // One byte over the limit is enough to lose the reply. Like the empty list, it gives no record
    // and no exception.
    m_requests.Answer("/huge", {.body = std::string(HttpRequest::kDefaultReplyLimit + 1, ' ')});
    EXPECT_FALSE(Await(Client().GetOne<Book>("list")));
    EXPECT_FALSE(Await(Client().GetOne<Book>("huge")));
}

TEST_F(ApiHandlerTest, HeadersGoWithEveryAttemptOfOneCall) {
    ApiHandler api = Client();
    api.AddHeader("Authorization", "Bearer once");
    // A second header of the same name throws and leaves the first value in place, as the token of
    // the third attempt shows below.
    EXPECT_THROW(api.AddHeader("Authorization", "twice"), std::invalid_argument);
    // No answer is scripted for either path, so "first" runs through all three attempts. The
    // header must be on the last of them and gone from the next call of the same handler.
    Await(api.Post("first", Gem{1}));
    Await(api.Post("second", Gem{1}));

    const auto first = m_requests.Requests("/first");
    const auto second = m_requests.Requests("/second");
    ASSERT_EQ(first.size(), 3);
    EXPECT_EQ(first[2].bearerToken, "once");
    EXPECT_EQ(second[0].bearerToken, "");
    // The key stays the same through the attempts of one call, so that a repeat can be recognised
    // as the same change, and differs between calls.
    EXPECT_EQ(first[0].idempotencyKey, first[2].idempotencyKey);
    EXPECT_NE(first[0].idempotencyKey, second[0].idempotencyKey);
}

TEST_F(ApiHandlerTest, TheStoredTokenGoesOnlyToTheConfiguredServersUsers) {
    Account::StoredIdentity::Store("7", "token", "guest");
    const auto tokenSent = [&](ApiHandler api, const std::string& endPoint) {
        Await(api.GetOne<Book>(endPoint));
        return m_requests.Requests().back().bearerToken;
    };
    EXPECT_EQ(tokenSent(Client(), "users/7/gems"), "token");
    EXPECT_EQ(tokenSent(Client(), "books/7"), "");
    // This address still reaches the test server, so the request is recorded. Only its base
    // differs from the configured one, and that alone must keep the token back.
    EXPECT_EQ(tokenSent(ApiHandler(m_server.Url() + "/elsewhere"), "users/7/gems"), "");
}

TEST(MongoUtilTest, ReadsTheCreationTimeFromAnId) {
    // The first eight hex digits, in either case, are seconds: 5F5e1000 is 1,600,000,000. What
    // follows them is ignored. As mktime reads local time, the result has to be in local time too.
    std::tm created = MongoUtil::GetDateTimeFromObjectId("5F5e1000ffff");
    EXPECT_EQ(std::mktime(&created), 1'600'000'000);
    // Too short, seven digits, a letter that is no hex digit, and a minus sign, which common
    // number parsers would accept.
    for (const char* id : {"", "5f5e100", "5f5e100g", "-5f5e100"}) {
        EXPECT_THROW(MongoUtil::GetDateTimeFromObjectId(id), std::invalid_argument) << id;
    }
}

}  // namespace
}  // namespace Tandrel::Api
