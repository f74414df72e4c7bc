#pragma once

#include "engine/runtime/Component.h"

/// Components without behaviour, with which a screen may mark what only an iPhone shows.
namespace Tandrel::Library {

class IOSDownloadPopup : public Component {};
class IOSLoadingAnimation : public Component {};

}  // namespace Tandrel::Library
