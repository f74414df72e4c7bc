/*
 * Turns a string into letters, shapes them into glyphs, breaks those into lines that fit a
 * rectangle and draws them as quads from the glyph atlas. Each stage is kept for the next:
 * `m_rich` feeds `m_shaped`, which feeds `m_fitting`, and `Reparse` drops the later two when the
 * letters change. `PreferredWidth` and `HeightFor` measure at full size for the layout, while
 * `Draw` and `IsTruncated` go through `FittedTo`, which may shrink or shorten the text.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/graphics/DrawList.h"
#include "engine/runtime/Binder.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/RectTransform.h"

namespace Tandrel {
namespace {

constexpr float kUnlimited = 1e9f;
constexpr float kSmallestScale = 0.6f;
// Sizes are tried from 1 through 0.96, 0.92 and so on, never below `kSmallestScale`.
constexpr float kScaleStep = 0.04f;
/// In ems below the middle of a line, which puts capitals in the middle of a button.
constexpr float kBaselineDrop = 0.35f;
constexpr float kCaretWidth = 3;

// The share of the spare room that goes before the content: of 40 spare units, centring puts 20 in
// front.
float ShareOf(Align align) {
    if (align == Align::Start) return 0;
    return align == Align::End ? 1 : 0.5f;
}

// True when the transform neither turns nor resizes the text relative to that scale, which is when
// snapping to whole pixels is possible.
bool IsUprightAt(const Affine& transform, float scale) {
    const float slack = scale * 1e-4f;
    return transform.xAxis.y == 0 && transform.yAxis.x == 0 && std::abs(transform.xAxis.x - scale) < slack &&
           std::abs(transform.yAxis.y - scale) < slack;
}

}  // namespace

void Text::BindFields(Binder& binder) {
    binder.Custom("font", [this](const std::string& name) {
        m_font = Font::Find(name);
        if (!m_font) throw std::invalid_argument("unknown font \"" + name + "\"");
    });
    binder.Field("fontSize", m_size);
    binder.Field("italic", m_isItalic);
    binder.Field("color", color);
    binder.Field("lineHeight", m_lineHeight);
    binder.Field("maxLines", m_maxLines);
    binder.Choice("textAlign", m_align, {{"left", Align::Start}, {"center", Align::Center}, {"right", Align::End}});
    binder.Choice("textValign", m_verticalAlign,
                  {{"top", Align::Start}, {"middle", Align::Center}, {"bottom", Align::End}});
    binder.Field("rich", m_isRich);
    binder.Field("text", m_text);
    // Comes last because it needs the text, the italics and the choice of reading tags all in
    // place.
    Reparse();
}

void Text::SetText(std::string text) {
    if (text == m_text) return;
    m_text = std::move(text);
    Reparse();
}

void Text::SetItalic(bool isItalic) {
    if (std::exchange(m_isItalic, isItalic) != isItalic) Reparse();
}

void Text::SetRich(bool isRich) {
    if (std::exchange(m_isRich, isRich) != isRich) Reparse();
}

void Text::Reparse() {
    RichText rich = m_isRich ? RichText::Parse(m_text) : RichText::Literal(m_text);
    // Italics of the whole label add to those from tags and never remove them.
    for (RichText::Letter& letter : rich.letters) letter.isItalic |= m_isItalic;
    if (rich.letters != m_rich.letters) {
        m_shaped.reset();
        m_fitting.reset();
        Owner().InvalidateLayout();
    }
    // Replaced even when the letters match, since `DrawGlyphs` reads the colours from here.
    m_rich = std::move(rich);
}

const ShapedText& Text::Shaped() {
    if (!m_shaped) m_shaped.emplace(m_rich.letters, *m_font, m_size);
    return *m_shaped;
}

float Text::HeightOf(const std::vector<ShapedText::Line>& lines) const {
    float height = 0;
    for (const ShapedText::Line& line : lines) height += line.size * m_lineHeight;
    return height;
}

// The height is ignored, as the width wanted is that of the longest unwrapped line. `BreakLines`
// has to give at least one line, because `max` has no result for an empty range.
float Text::PreferredWidth(std::optional<float>) {
    return std::ranges::max(Shaped().BreakLines(kUnlimited), {}, &ShapedText::Line::width).width;
}

float Text::HeightFor(float width) {
    std::vector<ShapedText::Line> lines = Shaped().BreakLines(width);
    if (m_maxLines > 0 && std::ssize(lines) > m_maxLines) lines.resize(m_maxLines);
    return HeightOf(lines);
}

// A single line passes whatever its height, which also ends the loop in `Truncate` before the
// lines run out. The extra unit absorbs rounding. Three lines of 45 in a room 100 high fail at
// scale 0.76 with 102.6 and pass at 0.72 with 97.2.
bool Text::Fits(const Fitting& fitting) const {
    const auto count = std::ssize(fitting.lines);
    return count == 1 ||
           ((m_maxLines == 0 || count <= m_maxLines) && HeightOf(fitting.lines) * fitting.scale <= fitting.room.y + 1);
}

void Text::Truncate(Fitting& fitting) {
    while (!Fits(fitting)) fitting.lines.pop_back();
    m_ellipsis = ShapedText(RichText::Literal("…").letters, *m_font, m_size);
    // The width is in units before scaling, less one em for the ellipsis: a room of 300 at scale
    // 0.6 leaves 500 - 36 = 464.
    Shaped().Shorten(fitting.lines.back(), fitting.room.x / fitting.scale - m_size);
    fitting.isTruncated = true;
}

const Text::Fitting& Text::FittedTo(Vec2 room) {
    if (m_fitting && m_fitting->room == room) return *m_fitting;
    Fitting fitting{room};
    for (;; fitting.scale -= kScaleStep) {
        // Lines are broken anew for each scale, since smaller letters fit more to a line.
        fitting.lines = Shaped().BreakLines(room.x / fitting.scale);
        const bool splitsAWord = std::ranges::any_of(fitting.lines, &ShapedText::Line::splitsAWord);
        // A split word is reason to shrink further, but at the last scale it is accepted; only
        // height or the number of lines leads to truncation.
        if ((Fits(fitting) && !splitsAWord) || fitting.scale - kScaleStep < kSmallestScale) break;
    }
    if (!Fits(fitting)) Truncate(fitting);
    return m_fitting.emplace(std::move(fitting));
}

bool Text::IsTruncated() {
    const Ref<RectTransform> rect = GetComponent<RectTransform>();
    return FittedTo(rect->Size() - rect->GetLayout().Padding()).isTruncated;
}

void Text::Draw(DrawList& list, const Rect&, const Rect& inner) {
    if (m_rich.letters.empty() && !showsCaret) return;
    const Fitting& fitting = FittedTo(inner.size);
    const float scale = fitting.scale;
    float top = inner.origin.y + (inner.size.y - HeightOf(fitting.lines) * scale) * ShareOf(m_verticalAlign);
    Vec2 pen{};
    for (const ShapedText::Line& line : fitting.lines) {
        const float height = line.size * m_lineHeight * scale;
        // Reaches one line height above and below the line, so glyphs that overhang it aren't
        // skipped at the edge of the clip.
        const Rect band{{inner.origin.x, top - height}, {inner.size.x, 3 * height}};
        // The pen sits on the baseline. A line of size 36 and height 45 at scale 1 has it 22.5 +
        // 12.6 = 35.1 below its top.
        pen = {inner.origin.x + (inner.size.x - line.width * scale) * ShareOf(m_align),
               top + height / 2 + line.size * scale * kBaselineDrop};
        top += height;
        if (list.state.transform.Bounds(band).Intersection(list.state.clip).IsEmpty()) continue;
        // With a caret the last line runs on to the final glyph, so the caret stands after glyphs
        // that the line itself leaves out.
        const int end = showsCaret && &line == &fitting.lines.back() ? int(Shaped().Glyphs().size()) : line.end;
        pen.x = DrawGlyphs(list, std::span(Shaped().Glyphs()).subspan(line.first, end - line.first), pen, scale);
    }
    if (fitting.isTruncated) DrawGlyphs(list, m_ellipsis.Glyphs(), pen, scale);
    if (showsCaret)
        list.AddQuad(nullptr, {pen + Vec2{kCaretWidth, -0.9f * m_size * scale}, {kCaretWidth, 1.1f * m_size * scale}},
                     color);
}

/// Draws in pixels of the resting scale, from the pen, and gives the pen's x afterwards.
float Text::DrawGlyphs(DrawList& list, std::span<const ShapedText::Glyph> glyphs, Vec2 pen, float scale) const {
    const Affine transform = list.state.transform;
    const float pixels = list.state.restingScale;
    // From here one unit is one pixel at the resting scale, with the pen as origin.
    list.state.transform = transform * Affine::From(pen, 0, Vec2(1 / pixels));
    if (IsUprightAt(transform, pixels)) {
        const Vec2 origin = list.state.transform.origin;
        list.state.transform = Affine::From({std::round(origin.x), std::round(origin.y)});
    }

    float advance = 0;
    for (const ShapedText::Glyph& glyph : glyphs) {
        const Vec2 at = (Vec2{advance, 0} + glyph.offset) * (scale * pixels);
        // Advances before the blank and invisible glyphs are skipped, as they still take up room.
        advance += glyph.advance;
        const auto& tagged = m_rich.colors[glyph.letter];
        // A tag's colour replaces the label's, but their alphas multiply, so fading the label
        // fades tagged letters too.
        Color ink = tagged ? tagged->WithAlpha(tagged->a * color.a) : color;
        if (glyph.isBlank || ink.a <= 0) continue;

        const float column = std::floor(at.x);
        // The fraction of a pixel picks one of the atlas's shifted variants. A tiny negative x can
        // round to a fraction of exactly 1, which the `min` keeps in range.
        const int shift = std::min(static_cast<int>((at.x - column) * GlyphAtlas::kShifts), GlyphAtlas::kShifts - 1);
        const GlyphAtlas::Entry& entry = GlyphAtlas::Find(*glyph.face, glyph.id, glyph.size * scale * pixels, shift);
        // White keeps a coloured glyph's own colours, leaving only the alpha to apply.
        if (entry.isColored) ink = kWhite.WithAlpha(ink.a);
        if (entry.page) {
            list.AddQuad(entry.page.get(), {entry.rect.origin + Vec2{column, std::round(at.y)}, entry.rect.size}, ink,
                         entry.uv);
        }
    }
    // The caller goes on drawing in canvas units.
    list.state.transform = transform;
    return pen.x + advance * scale;
}

}  // namespace Tandrel
