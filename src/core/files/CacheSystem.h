#pragma once

#include "engine/runtime/Component.h"

namespace Tandrel::Files {

/// Runs the daily purge of the cache folders when it is created.
class CacheSystem : public Component {
public:
    void OnCreate() override;
};

}  // namespace Tandrel::Files
