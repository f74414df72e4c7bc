#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/graphics/Texture.h"
#include "engine/runtime/Math.h"

namespace Tandrel {

enum class Blend { Normal, Additive };

/// The triangles of one frame in window pixels, batched by texture and clip. Two equal lists give the same picture,
/// which is how a frame in which nothing changed is recognised.
class DrawList {
public:
    /// A corner as it is handed in: in the coordinates of `state.transform`, with a plain colour.
    struct Point {
        Vec2 position{};
        Color color;
        Vec2 uv{};
    };

    struct Vertex {
        Vec2 position;
        Bitmap::Pixel color;
        Vec2 uv;
    };

    /// Overlapping pieces of one thing. They appear together, and fade as one picture, so none shows through another.
    struct Group {
        /// 0 outside a group.
        int id = 0;
        float alpha = 1;

        bool operator==(const Group&) const = default;
    };

    struct Batch {
        std::shared_ptr<const Texture> texture;
        int revision = 0;
        /// How many times the texture is halved, so that a picture drawn small stays smooth.
        int level = 0;
        Rect clip;
        Group group;
        /// Whether it hides what is under it, so that no blending is needed.
        bool isOpaque = false;
        int firstVertex = 0;
        int vertexCount = 0;
        /// The indices count from `firstVertex`.
        int firstIndex = 0;
        int indexCount = 0;

        bool operator==(const Batch&) const = default;
    };

    /// Rows `top` to `bottom` and columns `left` to `right` of a picture, in its pixels, ends excluded.
    struct Band {
        int top = 0;
        int bottom = 0;
        int left = 0;
        int right = 0;

        bool operator==(const Band&) const = default;
    };

    /// Applies to whatever is added next.
    struct State {
        Affine transform;
        Color tint;
        Rect clip;
        Group group;
        /// Pixels to a unit once passing animations have come to rest. Text is rasterised for it.
        float restingScale = 1;
    };

    void Reset(Vec2 screenSize);
    Group NewGroup(float alpha) const { return {static_cast<int>(m_batches.size()) + 1, Clamp01(alpha)}; }

    /// `texture` may be null for plain colour.
    void Add(const Texture* texture, std::span<const Point> points, std::span<const int> indices,
             Blend blend = Blend::Normal);
    /// The rectangle's origin shows the origin of `uv`. On the stage, where y is up, give it a negative height.
    void AddQuad(const Texture* texture, const Rect& rect, Color color, const Rect& uv = {{0, 0}, {1, 1}},
                 Blend blend = Blend::Normal);

    /// Draws the picture as `AddQuad` does, but only its bands, which hold every pixel of it that shows with a margin
    /// for smoothing that suffices while it is drawn whole or halved once. Drawn smaller, or without bands, the whole
    /// picture is.
    void AddBands(const Texture& texture, const Rect& rect, Color color, std::span<const Band> bands);

    Vec2 ScreenSize() const { return m_screenSize; }
    /// Pixels to a unit of `state.transform`.
    float Scale() const;
    std::span<const Vertex> Vertices() const { return {m_vertices.data(), m_vertexCount}; }
    std::span<const int> Indices() const { return {m_indices.data(), m_indexCount}; }
    const std::vector<Batch>& Batches() const { return m_batches; }
    bool DrawsTheSameAs(const DrawList& other) const;
    /// Gives each batch its texture's revision as it is once the list is whole. Text further on may add glyphs to a
    /// page that earlier batches use, and those batches show the page as it ends up.
    void RecordRevisions();

    State state;

private:
    int LevelFor(const Texture& texture, std::span<const Point> points) const;
    void AddAtLevel(const Texture* texture, int level, std::span<const Point> points, std::span<const int> indices,
                    Blend blend);
    Batch& BatchFor(const Texture* texture, int level, bool isOpaque);

    Vec2 m_screenSize{};
    /// Only the first `m_vertexCount` and `m_indexCount` are this frame's; the rest is room kept for the next.
    std::vector<Vertex> m_vertices;
    std::vector<int> m_indices;
    std::size_t m_vertexCount = 0;
    std::size_t m_indexCount = 0;
    std::vector<Batch> m_batches;
};

}  // namespace Tandrel
