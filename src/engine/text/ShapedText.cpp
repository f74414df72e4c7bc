/*
 * Turns styled letters into measured glyphs and divides these into lines. The constructor finds
 * the possible line ends, picks a face for each letter, shapes each run of equal face and size,
 * and carries the line ends over from letters to glyphs. BreakLines then fills lines up to a
 * width, with LineOf to trim and measure them, and Shorten cuts a line down. Letters and glyphs
 * are counted apart, as shaping may merge or split characters; the `letter` of a glyph links the
 * two.
 */
#include "engine/text/ShapedText.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include "engine/runtime/RunLocal.h"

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

// These take the face of the character before them, so that the sequence is shaped in one run and
// can become one glyph.
bool ContinuesTheLastCharacter(char32_t codePoint) {
    return codePoint == kJoiner || codePoint == kEmojiStyle || codePoint == 0x20E3;
}

/// The line breaker that serves every text of a run, as making one reads its rules afresh, and the text that it is set
/// to, which it reads in place.
struct LineBreaker {
    LineBreaker() {
        UErrorCode status = U_ZERO_ERROR;
        iterator.reset(icu::BreakIterator::createLineInstance(icu::Locale::getEnglish(), status));
        if (U_FAILURE(status)) throw std::runtime_error(std::string("no line breaker: ") + u_errorName(status));
    }

    std::unique_ptr<icu::BreakIterator> iterator;
    icu::UnicodeString text;
};

RunLocal<LineBreaker> lineBreaker;

/// For each letter, whether a line may or must end after it.
std::vector<ShapedText::Break> BreaksOf(const std::vector<std::uint32_t>& text) {
    LineBreaker& breaker = *lineBreaker;
    breaker.text.remove();
    // ICU counts in UTF-16 units, and a character above 0xFFFF takes two. For an a, an emoji and a
    // b this holds 0, 1, 1, 2, which leads from a unit back to its letter.
    std::vector<int> letterAt;
    for (int letter = 0; letter < std::ssize(text); ++letter) {
        breaker.text.append(static_cast<UChar32>(text[letter]));
        letterAt.resize(breaker.text.length(), letter);
    }
    breaker.iterator->setText(breaker.text);

    std::vector<ShapedText::Break> breaks(text.size());
    for (std::int32_t unit = breaker.iterator->next(); unit != icu::BreakIterator::DONE && unit < breaker.text.length();
         unit = breaker.iterator->next()) {
        const std::int32_t rule = breaker.iterator->getRuleStatus();
        const bool isForced = rule >= UBRK_LINE_HARD && rule < UBRK_LINE_HARD_LIMIT;
        // The unit is where the next line would start, so the mark goes to the letter before it.
        // In "a b" the break is at 2 and is noted for the space at 1. The end of the text gets no
        // mark.
        breaks[letterAt[unit] - 1] = isForced ? ShapedText::Break::Forced : ShapedText::Break::Allowed;
    }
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
        // Control characters are looked up as a space, so that a newline doesn't bring in a
        // fallback face and split the run.
        faces.push_back(&font.FaceFor(std::max(letter.codePoint, U' '), letter.isBold, letter.isItalic, prefersEmoji));
    }
    return faces;
}

}  // namespace

ShapedText::ShapedText(std::span<const RichText::Letter> letters, const Font& font, float size) : m_size(size) {
    if (letters.empty()) return;
    std::vector<std::uint32_t> text;
    for (const RichText::Letter& letter : letters) text.push_back(letter.codePoint);
    const std::vector<Break> breaks = BreaksOf(text);
    // Done only after the breaks are found, since a newline has to be seen there. Each control
    // character becomes one space, so the indices still match.
    std::ranges::replace_if(text, IsControl, ' ');

    const std::vector<FontFace*> faces = FacesOf(letters, font);
    const int count = static_cast<int>(letters.size());
    for (int start = 0, end = 0; start < count; start = end) {
        while (end < count && faces[end] == faces[start] && letters[end].size == letters[start].size) ++end;
        const float runSize = letters[start].size > 0 ? letters[start].size : size;
        // The face gets the whole text and a range, so the `letter` of each glyph counts from the
        // start of the text and not of the run.
        for (const FontFace::Glyph& glyph : faces[start]->Shape(text, start, end - start)) {
            m_glyphs.push_back({faces[start], glyph.id, glyph.letter, runSize, glyph.advance * runSize,
                                glyph.offset * runSize, text[glyph.letter] == ' '});
        }
    }

    // A glyph takes the break after the last letter that it covers. If a ligature covers letters 3
    // and 4, the next glyph has letter 5 and breaks[4] counts, while a break after 3 is dropped.
    // Between glyphs of the same letter there is none.
    for (std::size_t i = 0; i + 1 < m_glyphs.size(); ++i) {
        const int nextLetter = m_glyphs[i + 1].letter;
        if (nextLetter > m_glyphs[i].letter) m_glyphs[i].breakAfter = breaks[nextLetter - 1];
    }
}

// Blanks at the end count neither in the range nor in the width. A line without anything else has
// no width and takes the size of the text, so that it still has a height.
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
    // The body runs at least once, so an empty text still has one line.
    do {
        int end = first;
        int lastChance = first;
        bool overflows = false;
        for (float used = 0; end < count;) {
            const Glyph& glyph = m_glyphs[end];
            used += glyph.advance;
            // A blank never overflows, as LineOf trims it at the end of a line. The first glyph is
            // taken whatever its width, so every line makes progress.
            overflows = !glyph.isBlank && end > first && used > width + kWidthSlack;
            if (overflows) break;
            ++end;
            if (glyph.breakAfter == Break::Forced) break;
            if (glyph.breakAfter == Break::Allowed) lastChance = end;
        }
        // Goes back to the last allowed break. With glyphs 10 wide, "aa bbb" in a width of 45
        // overflows at the second b; the line ends after the space, is trimmed to a width of 20,
        // and the next one starts with the first b.
        if (overflows && lastChance > first) end = lastChance;
        lines.push_back(LineOf(first, end));
        lines.back().splitsAWord = overflows && lastChance == first;
        // This is the end before trimming, so the blanks cut from a line don't open the next one.
        first = end;
    } while (first < count);
    return lines;
}

// Drops one glyph at a time and measures again, so blanks that come to the end go too. The line
// may end up empty when even its first glyph is too wide.
void ShapedText::Shorten(Line& line, float width) const {
    while (line.end > line.first && line.width > width) line = LineOf(line.first, line.end - 1);
}

}  // namespace Tandrel
