/*
 * Follows text from markup to lines: parsing turns tags into the style of letters, shaping turns
 * letters into glyphs with a font face, and BreakLines divides the glyphs at a given width.
 * LinesOf and WidthOf shape with the same font and size, so a width measured by one holds for the
 * other. The last test plays a line through the game itself.
 */
#include <ranges>
#include <set>

#include "engine/text/GlyphAtlas.h"
#include "engine/text/ShapedText.h"
#include "support/ChapterTest.h"
#include "support/EngineTest.h"

namespace Tandrel {
namespace {

TEST(RichText, OnlyWellFormedTagsAreTags) {
    // A tag with a bad value stays as text, while stray closing tags vanish. The byte \xC3
    // announces a second byte that never comes; it must not swallow the "<" after it, or the tag
    // would be lost.
    const std::pair<const char*, const char*> cases[] = {
        {"<b>a<i>b</b>c", "abc"},           {"</color></b></size>a", "a"},           {"I <3 you <b", "I <3 you <b"},
        {"<color=puce>a", "<color=puce>a"}, {"<size=-1>a<size=40>b", "<size=-1>ab"}, {"a\xC3<b>\xFF", "a\uFFFD\uFFFD"},
    };
    for (const auto& [markup, plain] : cases) EXPECT_EQ(RichText::Parse(markup).Plain(), plain) << markup;

    const RichText nested = RichText::Parse("<color=#FF000000>a<color=yellow><b>b</b></color>c</color>d");
    // The digits are read red first and alpha last, so FF000000 is red with alpha 0. The letter c
    // has it again once yellow is closed.
    EXPECT_EQ(nested.colors[2], (Color{1, 0, 0, 0}));
    EXPECT_EQ(nested.colors[3], std::nullopt);
    EXPECT_TRUE(nested.letters[1].isBold && !nested.letters[2].isBold);
}

using Shaping = EngineTest;

TEST_F(Shaping, AccentsSymbolsAndEmojiFindAFaceThatHasThem) {
    const ShapedText text(RichText::Parse("ã∞😀❤️🇧🇷").letters, *Font::Find("script"), 40);
    std::set<const FontFace*> faces;
    for (const ShapedText::Glyph& glyph : text.Glyphs()) {
        // Glyph 0 is what a font gives for a character it lacks.
        EXPECT_NE(glyph.id, 0u) << "letter " << glyph.letter;
        faces.insert(glyph.face);
    }
    EXPECT_GE(faces.size(), 2u);

    const ShapedText::Glyph& smiley = text.Glyphs()[2];
    const GlyphAtlas::Entry& picture = GlyphAtlas::Find(*smiley.face, smiley.id, 40, 0);
    EXPECT_TRUE(picture.isColored);
    EXPECT_NEAR(picture.rect.size.y, 48, 8);
}

/// The characters of each line that a text breaks into at that width.
std::vector<std::string> LinesOf(const std::string& text, float width) {
    const RichText rich = RichText::Literal(text);
    const ShapedText shaped(rich.letters, Font::Default(), 40);
    // A line's end is one past its last glyph, so for the last line it can equal the number of
    // glyphs, which has no entry to look up.
    const auto letterAt = [&](int glyph) {
        return glyph < std::ssize(shaped.Glyphs()) ? rich.letters.begin() + shaped.Glyphs()[glyph].letter
                                                   : rich.letters.end();
    };
    std::vector<std::string> lines;
    for (const ShapedText::Line& line : shaped.BreakLines(width)) {
        EXPECT_FALSE(line.splitsAWord) << text;
        lines.push_back(RichText{{letterAt(line.first), letterAt(line.end)}}.Plain());
    }
    return lines;
}

float WidthOf(const std::string& line) {
    // No text is as wide as 1e9, so the first line holds all of it, provided it has no line feed.
    return ShapedText(RichText::Literal(line).letters, Font::Default(), 40).BreakLines(1e9)[0].width;
}

/// At the width of the widest line that it should give, a text shows each place where it may break that is missing or
/// too many.
TEST_F(Shaping, NoCharacterStopsTheBreakingAndEachTextBreaksWhereItShould) {
    // Regional indicators pair up into flags: four of them may be parted in the middle but not
    // inside a pair, and a single one stands alone. A carriage return with its line feed ends one
    // line, not two.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"Love ❤\uFFFF you", {"Love ❤\uFFFF", "you"}},
        {"1\uFFFF", {"1\uFFFF"}},
        {"\uFFFF", {"\uFFFF"}},
        {"\uFFFE \uFFFF\uFFFE", {"\uFFFE", "\uFFFF\uFFFE"}},
        {"a\uFDD0b \U0001FFFE\U0010FFFF", {"a\uFDD0b", "\U0001FFFE\U0010FFFF"}},
        {"🇧🇷🇵🇹", {"🇧🇷", "🇵🇹"}},
        {"Viva o 🇧", {"Viva o 🇧"}},
        {"a\nTudo bem?\r\nb", {"a", "Tudo bem?", "b"}},
        {"mmm mmm mmm", {"mmm mmm", "mmm"}},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(LinesOf(text, std::ranges::max(expected | std::views::transform(WidthOf))), expected) << text;
    }
}

TEST_F(Shaping, LinesBreakBetweenWordsAtLineFeedsAndOnlyAtNeedInsideAWord) {
    const ShapedText text(RichText::Parse("mmm mmm\n\nmmmmmmmm").letters, Font::Default(), 40);
    std::vector<int> lengths;
    for (const ShapedText::Line& line : text.BreakLines(190)) lengths.push_back(line.end - line.first);
    // The space at a break and the line feeds count in no line, and the empty line between the two
    // feeds has length 0. The eight letters are too wide for 190, so five stay and three move on.
    EXPECT_THAT(lengths, testing::ElementsAre(3, 3, 0, 5, 3));
}

using ShownText = ChapterTest;

TEST_F(ShownText, ALineWithANoncharacterIsWrittenShownAndRead) {
    const std::string line = "Love ❤\uFFFF you";
    Play("Narrator | " + line + "\n Narrator | Goodbye.");
    Read(line);
    Game().Present();
    // The second line is there to be waited for: its arrival shows that the game got past the
    // first.
    AwaitLine("Goodbye.");
}

}  // namespace
}  // namespace Tandrel
