#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Math.h"

namespace Tandrel {

/// A text with its tags worked in: <b>, <i>, <color=...> and <size=...>. Anything else between angle brackets is text,
/// a tag that is left open holds to the end, and a closing tag without its opening is dropped.
struct RichText {
    /// A character, and whatever bears on its shape.
    struct Letter {
        char32_t codePoint = 0;
        bool isBold = false;
        bool isItalic = false;
        /// 0 for the label's own size.
        float size = 0;

        bool operator==(const Letter&) const = default;
    };

    static RichText Parse(std::string_view markup);
    /// Takes every character as it stands.
    static RichText Literal(std::string_view text);

    /// The characters alone, as UTF-8.
    std::string Plain() const;

    std::vector<Letter> letters;
    /// One for each letter; nothing for the label's own colour.
    std::vector<std::optional<Color>> colors;
};

}  // namespace Tandrel
