#pragma once

#include <span>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/RichText.h"

namespace Tandrel {

/// A text turned into glyphs with the places where it may break. Shaping is the costly step; breaking it into lines for
/// one width or another is cheap.
class ShapedText {
public:
    enum class Break { Never, Allowed, Forced };

    struct Glyph {
        FontFace* face = nullptr;
        std::uint32_t id = 0;
        int letter = 0;
        float size = 0;
        float advance = 0;
        Vec2 offset{};
        bool isBlank = false;
        Break breakAfter = Break::Never;
    };

    struct Line {
        /// The glyphs [first, end), without the blanks at the line's end.
        int first = 0;
        int end = 0;
        float width = 0;
        /// The largest font size in it.
        float size = 0;
        bool splitsAWord = false;
    };

    ShapedText() = default;
    ShapedText(std::span<const RichText::Letter> letters, const Font& font, float size);

    /// Always at least one line. A word is split only when it is wider than a whole line.
    std::vector<Line> BreakLines(float width) const;
    /// Takes glyphs off the line's end until it is at most that wide.
    void Shorten(Line& line, float width) const;

    const std::vector<Glyph>& Glyphs() const { return m_glyphs; }

private:
    Line LineOf(int first, int end) const;

    std::vector<Glyph> m_glyphs;
    float m_size = 0;
};

}  // namespace Tandrel
