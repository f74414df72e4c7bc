#include <set>

#include <nlohmann/json.hpp>

#include "engine/runtime/RunLocal.h"
#include "platform/Outbox.h"
#include "platform/Permissions.h"

namespace Tandrel::Platform {
namespace {

/// The stand-in, which grants whatever it is asked for, for the rest of the run.
class LocalPermissions : public Permissions {
public:
    bool IsGranted(const std::string& permission) const override { return m_granted.contains(permission); }

    void Request(const std::string& permission) override {
        Outbox::Record("permissions", "Request", {{"permission", permission}});
        m_granted.insert(permission);
    }

private:
    std::set<std::string> m_granted;
};

}  // namespace

Permissions& Permissions::Current() {
    static RunLocal<LocalPermissions> service;
    return *service;
}

}  // namespace Tandrel::Platform
