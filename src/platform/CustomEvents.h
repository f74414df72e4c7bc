#pragma once

#include <map>
#include <string>

namespace Tandrel::Platform {

/// The analytics service for custom events. One lives for the whole run.
class CustomEvents {
public:
    using Data = std::map<std::string, std::string>;

    static CustomEvents& Current();

    virtual ~CustomEvents() = default;

    /// Gives the name of the result code.
    virtual std::string Send(const std::string& name, const Data& data) = 0;
};

}  // namespace Tandrel::Platform
