#pragma once

namespace Tandrel::App {

/// The build indexes of the three screens.
inline constexpr int kStartScreen = 0;
inline constexpr int kHomeScreen = 1;
inline constexpr int kChapterScreen = 2;

}  // namespace Tandrel::App
