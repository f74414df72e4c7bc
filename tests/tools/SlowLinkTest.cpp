/*
 * Checks which addresses the SlowLink constructor takes: it refuses other hosts, https, a missing
 * port or one above 65535, a path, and a longer host name that merely begins with the loopback
 * address.
 */
#include <gtest/gtest.h>

#include "drive/SlowLink.h"

namespace Tandrel::Drive {
namespace {

TEST(SlowLinkTest, ReachesOnlyAnHttpServerOnLoopback) {
    for (const char* address :
         {"http://10.0.0.1:80", "https://127.0.0.1:443", "http://example.org:80", "http://127.0.0.1",
          "http://127.0.0.1:99999", "http://127.0.0.1:80/../x", "http://127.0.0.1.example.org:80"}) {
        EXPECT_THROW(SlowLink{address}, std::invalid_argument) << address;
    }
    EXPECT_NO_THROW(SlowLink("http://localhost:8080/"));
}

}  // namespace
}  // namespace Tandrel::Drive
