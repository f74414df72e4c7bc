#include "engine/io/Crypto.h"
#include "engine/runtime/RunLocal.h"
#include "engine/runtime/Task.h"
#include "engine/runtime/Wait.h"
#include "platform/PushMessaging.h"

namespace Tandrel::Platform {
namespace {

constexpr std::size_t kTokenBytes = 16;

/// The stand-in, which hands out a token that nobody sends messages to.
class LocalPushMessaging : public PushMessaging {
public:
    void Register() override { DeliverToken(); }

private:
    Fire DeliverToken() {
        co_await NextFrame();
        onTokenReceived(Crypto::RandomHex(kTokenBytes));
    }
};

}  // namespace

PushMessaging& PushMessaging::Current() {
    static RunLocal<LocalPushMessaging> service;
    return *service;
}

}  // namespace Tandrel::Platform
