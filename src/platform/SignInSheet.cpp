#include "platform/SignInSheet.h"

#include "engine/io/Application.h"
#include "engine/io/Crypto.h"
#include "engine/io/ProtectedStorage.h"
#include "engine/runtime/Binder.h"
#include "engine/runtime/World.h"
#include "engine/ui/Popup.h"
#include "engine/ui/Text.h"
#include "platform/Outages.h"

namespace Tandrel::Platform {
namespace {

constexpr std::size_t kTokenBytes = 32;
constexpr std::size_t kUserIdDigits = 24;

SignInSheet::Credentials TestAccount(const std::string& provider) {
    const std::string name = "TEST_ACCOUNT_" + provider;
    auto token = ProtectedStorage::Get(name);
    if (!token) ProtectedStorage::Set(name, token.emplace(Crypto::RandomHex(kTokenBytes)));
    return {Crypto::Digest(*token).substr(0, kUserIdDigits), *token};
}

}  // namespace

Task<std::optional<SignInSheet::Credentials>> SignInSheet::Ask(std::string provider) {
    co_await NextFrame();
    if (Outages::IsFailing(Outages::Service::SignIn) || !Application::IsNetworkReachable()) {
        throw std::runtime_error("The sign-in service cannot be reached");
    }
    const auto sheet = Template::Load("templates/SignInSheet").Instantiate<SignInSheet>(&World::KeptRoot());
    sheet->m_provider->SetText(provider);
    if (!co_await sheet->m_answer.GetTask()) co_return std::nullopt;
    co_return TestAccount(provider);
}

void SignInSheet::BindFields(Binder& binder) {
    binder.Field("sheet", m_sheet);
    binder.Field("provider", m_provider);
}

void SignInSheet::ListOperations(Operations& operations) {
    operations.Add("Answer", this, &SignInSheet::Answer);
}

void SignInSheet::Answer(bool isConfirmed) {
    m_sheet->onHidden.Add(this, [this] { Owner().Destroy(); });
    m_sheet->Hide();
    m_answer.SetResult(isConfirmed);
}

}  // namespace Tandrel::Platform
