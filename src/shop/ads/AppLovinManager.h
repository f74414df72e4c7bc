#pragma once

#include "engine/runtime/Component.h"

namespace Tandrel::Ads {

/// Holds the place of a second advertising network on the start screen, and does nothing.
class AppLovinManager : public Component {};

}  // namespace Tandrel::Ads
