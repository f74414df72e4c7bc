#pragma once

#include <string_view>

namespace Tandrel::Library {

/// Tells the reader why something did not happen: the translated text of `key` in a pop-up over all others, which
/// takes the place of an earlier notice.
void ShowNotice(std::string_view key);

}  // namespace Tandrel::Library
