#pragma once

#include <string_view>

namespace Tandrel::Library {

/// Tells the reader why something did not happen: the translated text of `key` in a pop-up of its own.
void ShowNotice(std::string_view key);

}  // namespace Tandrel::Library
