/*
 * Sends two requests at once to a test server and steps the engine by hand, to see that a held
 * reply blocks no other transfer and how a broken one ends.
 */
#include "engine/io/HttpClient.h"
#include "support/ServerTest.h"

namespace Tandrel {
namespace {

using HttpClientTest = ServerTest;

TEST_F(HttpClientTest, AWaitingRequestHoldsUpNoOtherAndHalfAReplyIsProgressButNoBody) {
    m_requests.Hold("/banners");
    // 500 of 1000 bytes arrive, so progress stops at 0.5, and the received half is not handed out
    // as a body.
    m_requests.Answer("/half", {.body = std::string(1000, 'x'), .cutAfter = 500});
    const auto waiting = HttpClient::Current().Send({.url = m_server.Url() + "/banners"});
    const auto half = HttpClient::Current().Send({.url = m_server.Url() + "/half"});
    StepUntil([&] { return half->IsDone(); });
    EXPECT_EQ(half->result, HttpTransfer::Result::ConnectionError);
    EXPECT_EQ(half->progress, 0.5f);
    EXPECT_EQ(half->body, "");
    EXPECT_FALSE(waiting->IsDone());

    Application::SetNetworkReachable(false);
    Step();
    EXPECT_EQ(waiting->result, HttpTransfer::Result::ConnectionError);
}

}  // namespace
}  // namespace Tandrel
