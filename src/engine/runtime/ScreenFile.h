#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/runtime/Markup.h"
#include "engine/runtime/Math.h"

/// Reads the files that describe screens, pop-ups and templates, and the theme that they share. What comes out has its
/// includes, repeats and styles worked in. See docs/screens.md.
namespace Tandrel::ScreenFile {

/// The packaged file at a path without extension, such as "popups/UIPopupRateUs". Throws a `ContentError`.
std::shared_ptr<const Markup> Load(const std::string& path);
std::shared_ptr<const Markup> Parse(std::string_view text, std::string_view file);

/// A colour of the theme or one that `Color::Parse` reads; "rose/40" is that colour at 40% of its alpha.
std::optional<Color> ParseColor(std::string_view text);

}  // namespace Tandrel::ScreenFile
