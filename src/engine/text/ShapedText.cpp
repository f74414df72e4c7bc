#include "engine/text/ShapedText.h"

#include <algorithm>

#include <linebreak.h>

namespace Tandrel {
namespace {

constexpr char32_t kJoiner = 0x200D;
constexpr char32_t kEmojiStyle = 0xFE0F;
constexpr char32_t kFirstPictograph = 0x1F000;
/// Lets a text fit the very width that it was measured at.
constexpr float kWidthSlack = 0.05f;

bool IsControl(char32_t codePoint) {
    return codePoint < ' ';
}

bool ContinuesTheLastCharacter(char32_t codePoint) {
    return codePoint == kJoiner || codePoint == kEmojiStyle || codePoint == 0x20E3;
}

std::vector<char> BreaksOf(std::vector<std::uint32_t> text) {
    // libunibreak aborts on the halves of a flag. As letters, they stay together.
    const auto isHalfOfAFlag = [](std::uint32_t codePoint) { return codePoint >= 0x1F1E6 && codePoint <= 0x1F1FF; };
    std::ranges::replace_if(text, isHalfOfAFlag, 'a');
    std::vector<char> breaks(text.size());
    set_linebreaks_utf32(text.data(), text.size(), "en", breaks.data());
    return breaks;
}

std::vector<FontFace*> FacesOf(std::span<const RichText::Letter> letters, const Font& font) {
    std::vector<FontFace*> faces;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const RichText::Letter& letter = letters[i];
        if (i > 0 && (ContinuesTheLastCharacter(letter.codePoint) || letters[i - 1].codePoint == kJoiner)) {
            faces.push_back(faces.back());
            continue;
        }
        const bool prefersEmoji =
            letter.codePoint >= kFirstPictograph || (i + 1 < letters.size() && letters[i + 1].codePoint == kEmojiStyle);
        faces.push_back(&font.FaceFor(std::max(letter.codePoint, U' '), letter.isBold, letter.isItalic, prefersEmoji));
    }
    return faces;
}

}  // namespace

ShapedText::ShapedText(std::span<const RichText::Letter> letters, const Font& font, float size) : m_size(size) {
    if (letters.empty()) return;
    std::vector<std::uint32_t> text;
    for (const RichText::Letter& letter : letters) text.push_back(letter.codePoint);
    const std::vector<char> breaks = BreaksOf(text);
    std::ranges::replace_if(text, IsControl, ' ');

    const std::vector<FontFace*> faces = FacesOf(letters, font);
    const int count = static_cast<int>(letters.size());
    for (int start = 0, end = 0; start < count; start = end) {
        while (end < count && faces[end] == faces[start] && letters[end].size == letters[start].size) ++end;
        const float runSize = letters[start].size > 0 ? letters[start].size : size;
        for (const FontFace::Glyph& glyph : faces[start]->Shape(text, start, end - start)) {
            m_glyphs.push_back({faces[start], glyph.id, glyph.letter, runSize, glyph.advance * runSize,
                                glyph.offset * runSize, text[glyph.letter] == ' '});
        }
    }

    for (std::size_t i = 0; i + 1 < m_glyphs.size(); ++i) {
        const int nextLetter = m_glyphs[i + 1].letter;
        if (nextLetter <= m_glyphs[i].letter) continue;
        if (breaks[nextLetter - 1] == LINEBREAK_MUSTBREAK) m_glyphs[i].breakAfter = Break::Forced;
        if (breaks[nextLetter - 1] == LINEBREAK_ALLOWBREAK) m_glyphs[i].breakAfter = Break::Allowed;
    }
}

ShapedText::Line ShapedText::LineOf(int first, int end) const {
    while (end > first && m_glyphs[end - 1].isBlank) --end;
    Line line{first, end, 0, end > first ? 0 : m_size};
    for (int i = first; i < end; ++i) {
        line.width += m_glyphs[i].advance;
        line.size = std::max(line.size, m_glyphs[i].size);
    }
    return line;
}

std::vector<ShapedText::Line> ShapedText::BreakLines(float width) const {
    std::vector<Line> lines;
    const int count = static_cast<int>(m_glyphs.size());
    int first = 0;
    do {
        int end = first;
        int lastChance = first;
        bool overflows = false;
        for (float used = 0; end < count;) {
            const Glyph& glyph = m_glyphs[end];
            used += glyph.advance;
            overflows = !glyph.isBlank && end > first && used > width + kWidthSlack;
            if (overflows) break;
            ++end;
            if (glyph.breakAfter == Break::Forced) break;
            if (glyph.breakAfter == Break::Allowed) lastChance = end;
        }
        if (overflows && lastChance > first) end = lastChance;
        lines.push_back(LineOf(first, end));
        lines.back().splitsAWord = overflows && lastChance == first;
        first = end;
    } while (first < count);
    return lines;
}

void ShapedText::Shorten(Line& line, float width) const {
    while (line.end > line.first && line.width > width) line = LineOf(line.first, line.end - 1);
}

}  // namespace Tandrel
