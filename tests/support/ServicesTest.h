#pragma once

#include <string>

#include "support/ServerTest.h"

namespace Tandrel {

/// The core services as the start screen places them, over three screens that are otherwise empty.
class ServicesTest : public ServerTest {
protected:
    /// `startScreen` is the markup of further objects, which come before the services.
    void Launch(const std::string& startScreen = {});
    void GoToScreen(int index);

private:
    TemporaryFolder m_resources;
};

}  // namespace Tandrel
