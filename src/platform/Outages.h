#pragma once

#include <string_view>

/// Which stand-ins have been told to fail in this run.
namespace Tandrel::Platform::Outages {

enum class Service { Ads, Consent, Store, SignIn, RemoteConfig };

/// "ads", "consent", "store", "signin" or "remoteconfig". Throws for anything else.
Service Parse(std::string_view name);

void Set(Service service, bool isFailing);
bool IsFailing(Service service);

}  // namespace Tandrel::Platform::Outages
