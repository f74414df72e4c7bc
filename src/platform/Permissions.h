#pragma once

#include <string>

namespace Tandrel::Platform {

/// The phone's run-time permissions. One lives for the whole run.
class Permissions {
public:
    static Permissions& Current();

    virtual ~Permissions() = default;

    virtual bool IsGranted(const std::string& permission) const = 0;
    /// Asks the player, who answers later.
    virtual void Request(const std::string& permission) = 0;
};

}  // namespace Tandrel::Platform
