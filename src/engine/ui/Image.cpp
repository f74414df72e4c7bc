/*
 * Draws a filled, bordered and glowing shape with an optional sprite in it, and reports the size
 * that the sprite would like. The shape covers the outer rectangle, while the sprite keeps to the
 * inner one, either fitted whole or cut into nine slices.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <stdexcept>

#include "engine/runtime/Binder.h"

namespace Tandrel {
namespace {

void BindPaint(Binder& binder, const char* name, Paint& paint) {
    binder.Custom(name, [&](const std::string& text) {
        std::vector<Color> colors;
        Binder::Read(text, colors);
        if (colors.empty() || colors.size() > 2) throw std::invalid_argument("expected one colour or two");
        // A single colour is both front and back, which makes the paint even.
        paint.from = colors.front();
        paint.to = colors.back();
    });
    // Fill and border both read this one entry, so their gradients run the same way.
    binder.Choice("gradient", paint.direction, {{"down", {0, 1}}, {"across", {1, 0}}, {"diagonal", {0.5f, 0.5f}}});
}

}  // namespace

void Image::BindFields(Binder& binder) {
    binder.Field("sprite", m_sprite);
    binder.Field("tint", color);
    binder.Choice("fit", m_fit, {{"contain", Fit::Contain}, {"cover", Fit::Cover}, {"stretch", Fit::Stretch}});
    binder.Field("slice", m_slice);
    BindPaint(binder, "fill", fill);
    BindPaint(binder, "border", border);
    binder.Field("borderWidth", m_borderWidth);
    binder.Field("glow", m_glow);
    binder.Field("glowSize", m_glowSize);
    binder.Custom("radius", [this](const std::string& text) {
        std::vector<float> radii;
        Binder::Read(text, radii);
        if (radii.size() != 1 && radii.size() != 4) throw std::invalid_argument("expected 1 or 4 numbers");
        // The remainder repeats a single radius for all four corners; negative ones become 0.
        for (std::size_t i = 0; i < m_radii.size(); ++i) m_radii[i] = std::max(0.f, radii[i % radii.size()]);
    });
}

void Image::SetSprite(SpritePtr sprite) {
    if (sprite == m_sprite) return;
    m_sprite = std::move(sprite);
    // The sprite's proportions feed the measures below, so a new one calls for a new layout.
    Owner().InvalidateLayout();
}

float Image::PreferredWidth(std::optional<float> fixedHeight) {
    if (!HasNaturalSize()) return 0;
    // A sprite of 200 by 100 at a fixed height of 50 asks for a width of 100.
    return m_sprite->Size().x * (fixedHeight ? *fixedHeight / m_sprite->Size().y : 1);
}

float Image::HeightFor(float width) {
    return HasNaturalSize() ? width * m_sprite->Size().y / m_sprite->Size().x : 0;
}

bool Image::IsSolid() const {
    // Only the fill and the overall colour count; an opaque sprite alone does not make it solid.
    return IsEnabled() && color.a >= 1 && fill.from.a >= 1 && fill.to.a >= 1;
}

void Image::Draw(DrawList& list, const Rect& outer, const Rect& inner) {
    const RoundedRect shape{outer, m_radii};
    // Painted from back to front: glow, fill, sprite and then the border over the sprite's edge.
    shape.Glow(list, m_glow * color, m_glowSize);
    shape.Fill(list, fill * color);
    if (m_sprite && !inner.IsEmpty()) m_slice > 0 ? DrawSlices(list, inner) : DrawSprite(list, inner);
    shape.Stroke(list, border * color, m_borderWidth);
}

void Image::DrawSprite(DrawList& list, Rect rect) const {
    const Vec2 ratio = rect.size / m_sprite->Size();
    Rect uv{{}, {1, 1}};
    if (m_fit == Fit::Contain) {
        const Vec2 size = m_sprite->Size() * std::min(ratio.x, ratio.y);
        rect = {rect.Center() - size / 2.f, size};
    } else if (m_fit == Fit::Cover) {
        // Shows the middle part of the sprite: a square one in 200 by 100 has ratios 2 and 1, so
        // it keeps its full width and the half of its height from 0.25 to 0.75.
        uv.size = ratio / std::max(ratio.x, ratio.y);
        uv.origin = (1.f - uv.size) / 2.f;
    }
    // An icon inside a round button is not itself cut round.
    const bool isCut = m_fit != Fit::Contain || !(fill.IsVisible() || border.IsVisible());
    RoundedRect{rect, isCut ? m_radii : std::array<float, 4>{}}.Fill(list, *m_sprite, uv, color);
}

void Image::DrawSlices(DrawList& list, const Rect& rect) const {
    // Held to half of each side so that opposite rims cannot overlap: a slice of 20 in a width of
    // 30 becomes 15.
    const Vec2 rim(std::min({m_slice, rect.size.x / 2, rect.size.y / 2}));
    const Vec2 uvRim = m_slice / m_sprite->Size();
    const Vec2 cuts[] = {rect.origin, rect.origin + rim, rect.End() - rim, rect.End()};
    const Vec2 uvCuts[] = {{0, 0}, uvRim, 1.f - uvRim, {1, 1}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Used for the place and the texture alike, so both are cut by the same row and
            // column.
            const auto cell = [&](const Vec2* at) {
                return Rect{{at[column].x, at[row].y}, {at[column + 1].x - at[column].x, at[row + 1].y - at[row].y}};
            };
            list.AddQuad(m_sprite.get(), cell(cuts), color, cell(uvCuts));
        }
    }
}

}  // namespace Tandrel
