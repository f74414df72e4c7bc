#pragma once

namespace Tandrel::App {

/// The language indexes.
inline constexpr int kEnglish = 0;
inline constexpr int kPortuguese = 1;
inline constexpr int kSpanish = 2;

}  // namespace Tandrel::App
