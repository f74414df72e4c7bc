#pragma once

#include <string>

namespace Tandrel::Platform {

/// Opens store pages, web pages and mail outside the game.
class Links {
public:
    static Links& Current();

    virtual ~Links() = default;

    virtual void Open(const std::string& url) = 0;
};

}  // namespace Tandrel::Platform
