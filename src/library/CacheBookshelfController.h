#pragma once

#include "engine/runtime/Component.h"

namespace Tandrel::Library {

/// Comes and goes with the home screen, and for that time shows the kept container and plays the home music.
class CacheBookshelfController : public Component {
public:
    void OnShow() override;
    void OnHide() override;
};

}  // namespace Tandrel::Library
