#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

namespace Tandrel {

using Vec2 = glm::vec2;

constexpr float kPi = 3.14159265358979f;

template <class T>
T Lerp(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}

constexpr float Clamp01(float value) {
    return value < 0 ? 0 : (value > 1 ? 1 : value);
}

float Length(Vec2 vector);
/// The unit vector at an angle in degrees from the x axis, turning towards the y axis.
Vec2 Direction(float degrees);

/// An upright rectangle, given by its corner with the lowest coordinates and its size.
struct Rect {
    Vec2 origin{};
    Vec2 size{};

    Vec2 End() const { return origin + size; }
    Vec2 Center() const { return origin + size * 0.5f; }
    bool IsEmpty() const { return size.x <= 0 || size.y <= 0; }
    bool Contains(Vec2 point) const;
    Rect Intersection(const Rect& other) const;
    /// The smallest rectangle around both. An empty one counts for nothing.
    Rect Union(const Rect& other) const;
    Rect Expanded(Vec2 margin) const { return {origin - margin, size + margin * 2.f}; }
    bool operator==(const Rect&) const = default;
};

/// A mapping of the plane: where it sends the two axes and the origin.
struct Affine {
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec2 origin{};

    /// Scales, then rotates, then moves.
    static Affine From(Vec2 position, float degrees = 0, Vec2 scale = {1, 1});

    Vec2 operator*(Vec2 point) const {
        return {xAxis.x * point.x + yAxis.x * point.y + origin.x, xAxis.y * point.x + yAxis.y * point.y + origin.y};
    }
    Affine operator*(const Affine& inner) const;
    /// The identity for a mapping that flattens the plane.
    Affine Inverse() const;
    /// The smallest upright rectangle around the image of `rect`.
    Rect Bounds(const Rect& rect) const;
};

/// Red, green, blue and alpha from 0 to 1, not premultiplied.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    /// Reads "#RGB", "#RRGGBB", "#RRGGBBAA" or a basic colour's name.
    static std::optional<Color> Parse(std::string_view text);

    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Color operator*(const Color& other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    bool operator==(const Color&) const = default;
};

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kClear{0, 0, 0, 0};

Color Lerp(const Color& from, const Color& to, float t);

}  // namespace Tandrel
