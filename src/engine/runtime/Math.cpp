/*
 * Plane geometry and colour reading for the object tree and the screen files. An affine mapping
 * keeps the images of the two axes and the origin, so composing, inverting and bounding all reduce
 * to arithmetic on those three vectors. Products apply the right-hand mapping first.
 */
#include "engine/runtime/Math.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

namespace Tandrel {
namespace {

constexpr std::pair<std::string_view, std::string_view> kNamedColors[] = {
    {"white", "#FFFFFF"}, {"black", "#000000"},  {"red", "#FF0000"},    {"green", "#00C040"},   {"blue", "#2060FF"},
    {"grey", "#808080"},  {"yellow", "#FFEB04"}, {"orange", "#FF8000"}, {"clear", "#00000000"}, {"purple", "#A020F0"},
};

}  // namespace

float Length(Vec2 vector) {
    return std::sqrt(vector.x * vector.x + vector.y * vector.y);
}

Vec2 Direction(float degrees) {
    const float radians = degrees * kPi / 180;
    return {std::cos(radians), std::sin(radians)};
}

bool Rect::Contains(Vec2 point) const {
    // The low edges belong to the rectangle and the high edges do not, so a point on the border of
    // two neighbours is in one of them.
    return point.x >= origin.x && point.y >= origin.y && point.x < End().x && point.y < End().y;
}

Rect Rect::Intersection(const Rect& other) const {
    const Vec2 start{std::max(origin.x, other.origin.x), std::max(origin.y, other.origin.y)};
    const Vec2 end{std::min(End().x, other.End().x), std::min(End().y, other.End().y)};
    // Rectangles that do not meet give a size of zero instead of a negative one: 0..10 and 20..30
    // start at 20, end at 10, and get width 0.
    return {start, {std::max(0.f, end.x - start.x), std::max(0.f, end.y - start.y)}};
}

Rect Rect::Union(const Rect& other) const {
    if (IsEmpty() || other.IsEmpty()) return IsEmpty() ? other : *this;
    const Vec2 start{std::min(origin.x, other.origin.x), std::min(origin.y, other.origin.y)};
    return {start, Vec2{std::max(End().x, other.End().x), std::max(End().y, other.End().y)} - start};
}

Affine Affine::From(Vec2 position, float degrees, Vec2 scale) {
    const Vec2 right = degrees == 0 ? Vec2{1, 0} : Direction(degrees);
    // The y axis is the x axis turned by a quarter. Zero degrees skips the trigonometry.
    return {right * scale.x, Vec2{-right.y, right.x} * scale.y, position};
}

Affine Affine::operator*(const Affine& inner) const {
    return {xAxis * inner.xAxis.x + yAxis * inner.xAxis.y, xAxis * inner.yAxis.x + yAxis * inner.yAxis.y,
            *this * inner.origin};
}

Affine Affine::Inverse() const {
    const float determinant = xAxis.x * yAxis.y - xAxis.y * yAxis.x;
    if (determinant == 0) return {};
    Affine inverse{Vec2{yAxis.y, -xAxis.y} / determinant, Vec2{-yAxis.x, xAxis.x} / determinant, {}};
    // The inverse still has a zero origin here, so this product applies only its linear part to
    // the old origin.
    inverse.origin = -(inverse * origin);
    return inverse;
}

Rect Affine::Bounds(const Rect& rect) const {
    // Each side adds up what both edges cover along that axis. A 4 by 2 rectangle turned by 90
    // degrees gets about 2 by 4.
    const Vec2 size{std::abs(xAxis.x * rect.size.x) + std::abs(yAxis.x * rect.size.y),
                    std::abs(xAxis.y * rect.size.x) + std::abs(yAxis.y * rect.size.y)};
    return {*this * rect.Center() - size * 0.5f, size};
}

std::optional<Color> Color::Parse(std::string_view text) {
    for (const auto& [name, digits] : kNamedColors) {
        // The digits begin with "#", so they match no later name in the loop.
        if (text == name) text = digits;
    }
    if (!text.starts_with('#')) return std::nullopt;
    text.remove_prefix(1);
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    // A character that is no hex digit stops the reading early and fails. Wrong lengths, the empty
    // one included, fall to the default case below.
    if (std::from_chars(text.data(), end, value, 16).ptr != end) return std::nullopt;

    // Dividing by the mask maps the highest digit to 1: in "#F80", F gives 15/15 and 8 gives 8/15.
    const auto channel = [value](int shift, std::uint32_t mask) { return float(value >> shift & mask) / float(mask); };
    switch (text.size()) {
        case 3: return Color{channel(8, 0xF), channel(4, 0xF), channel(0, 0xF), 1};
        case 6: return Color{channel(16, 0xFF), channel(8, 0xFF), channel(0, 0xFF), 1};
        case 8: return Color{channel(24, 0xFF), channel(16, 0xFF), channel(8, 0xFF), channel(0, 0xFF)};
        default: return std::nullopt;
    }
}

Color Lerp(const Color& from, const Color& to, float t) {
    return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
}

}  // namespace Tandrel
