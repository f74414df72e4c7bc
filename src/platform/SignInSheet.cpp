/*
 * Shows the sign-in sheet for a provider and, once the player confirms, hands out that provider's
 * test account. The token is made on first use and kept in protected storage, so later sign-ins
 * find the same one.
 */
#include "platform/SignInSheet.h"

#include "engine/io/Application.h"
#include "engine/io/Crypto.h"
#include "engine/io/ProtectedStorage.h"
#include "platform/Outages.h"
#include "platform/Sheet.h"

namespace Tandrel::Platform::SignInSheet {
namespace {

constexpr std::size_t kTokenBytes = 32;
constexpr std::size_t kUserIdDigits = 24;

Credentials TestAccount(const std::string& provider) {
    const std::string name = "TEST_ACCOUNT_" + provider;
    auto token = ProtectedStorage::Get(name);
    if (!token) ProtectedStorage::Set(name, token.emplace(Crypto::RandomHex(kTokenBytes)));
    // The id is the start of the token's digest, so only the token needs storing.
    return {Crypto::Digest(*token).substr(0, kUserIdDigits), *token};
}

}  // namespace

Task<std::optional<Credentials>> Ask(std::string provider) {
    co_await NextFrame();
    if (Outages::IsFailing(Outages::Service::SignIn) || !Application::IsNetworkReachable()) {
        throw std::runtime_error("The sign-in service cannot be reached");
    }
    const Ref<Sheet> sheet = Sheet::Open("SignInSheet", {provider});
    if (!co_await sheet->Answered()) co_return std::nullopt;
    co_return TestAccount(provider);
}

}  // namespace Tandrel::Platform::SignInSheet
