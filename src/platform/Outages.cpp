#include "platform/Outages.h"

#include <map>
#include <stdexcept>
#include <string>

#include "engine/runtime/RunLocal.h"

namespace Tandrel::Platform::Outages {
namespace {

constexpr std::pair<std::string_view, Service> kNames[] = {{"ads", Service::Ads},
                                                           {"consent", Service::Consent},
                                                           {"store", Service::Store},
                                                           {"signin", Service::SignIn},
                                                           {"remoteconfig", Service::RemoteConfig}};

RunLocal<std::map<Service, bool>> failing;

}  // namespace

Service Parse(std::string_view name) {
    for (const auto& [word, service] : kNames) {
        // The match is exact and case-sensitive, so "Ads" throws.
        if (word == name) return service;
    }
    throw std::invalid_argument("There is no service called " + std::string(name));
}

void Set(Service service, bool isFailing) {
    (*failing)[service] = isFailing;
}

bool IsFailing(Service service) {
    // A service that was not set is added here as false, so services work until told otherwise.
    return (*failing)[service];
}

}  // namespace Tandrel::Platform::Outages
