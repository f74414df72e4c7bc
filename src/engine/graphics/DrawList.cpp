#include "engine/graphics/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include <glm/common.hpp>

namespace Tandrel {
namespace {

constexpr int kHighestLevel = 3;
/// The levels at which a picture's bands hold all of it that shows.
constexpr int kHighestBandedLevel = 1;
constexpr int kQuadIndices[] = {0, 1, 2, 0, 2, 3};
/// A little under two texels to a pixel, so that rounding does not keep a picture at exactly half size from halving.
constexpr float kTexelsWorthHalving = 1.95f;

/// The corners along one edge of a band, from the left. A neighbour's corners that fall on the edge are corners of it
/// too: two bands then meet along the very same sides of triangles, and no pixel between them is left out.
struct EdgeColumns {
    static constexpr int kMost = 4;

    static EdgeColumns Of(const DrawList::Band& band, const DrawList::Band* neighbour) {
        EdgeColumns edge;
        edge.columns[edge.count++] = band.left;
        for (const int column : {neighbour ? neighbour->left : band.left, neighbour ? neighbour->right : band.right}) {
            if (column > edge.columns[edge.count - 1] && column < band.right) edge.columns[edge.count++] = column;
        }
        edge.columns[edge.count++] = band.right;
        return edge;
    }

    int columns[kMost] = {};
    int count = 0;
};

/// With premultiplied colours, light that is added is simply light that hides nothing.
Bitmap::Pixel Premultiplied(const Color& color, Blend blend) {
    const float alpha = Clamp01(color.a) * 255;
    const auto channel = [alpha](float value) { return static_cast<std::uint8_t>(Clamp01(value) * alpha + 0.5f); };
    return {channel(color.r), channel(color.g), channel(color.b), channel(blend == Blend::Additive ? 0 : 1)};
}

template <class T>
bool HaveSameBytes(std::span<const T> a, std::span<const T> b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

/// Makes room for `count` more elements after the `used` ones, and counts them as used.
template <class T>
T* Room(std::vector<T>& elements, std::size_t& used, std::size_t count) {
    if (elements.size() < used + count) elements.resize(std::max(used + count, elements.size() * 2));
    return elements.data() + std::exchange(used, used + count);
}

}  // namespace

void DrawList::Reset(Vec2 screenSize) {
    m_screenSize = screenSize;
    m_vertexCount = 0;
    m_indexCount = 0;
    m_batches.clear();
    state = {.clip = {{}, screenSize}};
}

float DrawList::Scale() const {
    return Length(state.transform.xAxis);
}

int DrawList::LevelFor(const Texture& texture, std::span<const Point> points) const {
    if (texture.Revision() != 0) return 0;
    const Point& from = points.front();
    // Many points of a circle's outline coincide, and between two of those rounding alone would pick the level.
    const auto distance = [&](const Point& point) { return Length(point.position - from.position); };
    const Point& to = points.size() == 4 ? points[1] : *std::ranges::max_element(points, {}, distance);
    const float pixels = Length(state.transform * to.position - state.transform * from.position);
    float texels = Length((to.uv - from.uv) * texture.Size());
    int level = 0;
    for (; level < kHighestLevel && texels > pixels * kTexelsWorthHalving; texels /= 2) ++level;
    return level;
}

DrawList::Batch& DrawList::BatchFor(const Texture* texture, int level, bool isOpaque) {
    const Batch* last = m_batches.empty() ? nullptr : &m_batches.back();
    if (!last || last->texture.get() != texture || last->level != level || last->clip != state.clip ||
        last->group != state.group || last->isOpaque != isOpaque) {
        m_batches.push_back({.texture = texture ? texture->shared_from_this() : nullptr,
                             .level = level,
                             .clip = state.clip,
                             .group = state.group,
                             .isOpaque = isOpaque,
                             .firstVertex = static_cast<int>(m_vertexCount),
                             .firstIndex = static_cast<int>(m_indexCount)});
    }
    return m_batches.back();
}

void DrawList::Add(const Texture* texture, std::span<const Point> points, std::span<const int> indices, Blend blend) {
    if (points.size() < 3 || state.tint.a <= 0) return;
    AddAtLevel(texture, texture ? LevelFor(*texture, points) : 0, points, indices, blend);
}

void DrawList::AddAtLevel(const Texture* texture, int level, std::span<const Point> points,
                          std::span<const int> indices, Blend blend) {
    const bool isOpaque = blend == Blend::Normal && state.tint.a >= 1 && (!texture || texture->IsOpaque()) &&
                          std::ranges::all_of(points, [](const Point& point) { return point.color.a >= 1; });
    Batch& batch = BatchFor(texture, level, isOpaque);

    // Written through plain pointers into room that is kept from frame to frame: with a check of the capacity at each
    // element, the compiler has to store the vector's end again after every one, and that was most of a still frame.
    const int base = batch.vertexCount;
    int* const indexOut = Room(m_indices, m_indexCount, indices.size());
    for (std::size_t i = 0; i < indices.size(); ++i) indexOut[i] = base + indices[i];

    Vertex* vertexOut = Room(m_vertices, m_vertexCount, points.size());
    const Affine transform = state.transform;
    const Color tint = state.tint;
    // The points of a shape mostly share a colour.
    Color lastColor = points.front().color;
    Bitmap::Pixel lastPixel = Premultiplied(lastColor * tint, blend);
    for (const Point& point : points) {
        // Equal bytes are an equal colour, and the rare colour that is equal in other bytes is merely worked out again.
        if (std::memcmp(&point.color, &lastColor, sizeof(Color)) != 0) {
            lastColor = point.color;
            lastPixel = Premultiplied(lastColor * tint, blend);
        }
        *vertexOut++ = {transform * point.position, lastPixel, {Clamp01(point.uv.x), Clamp01(point.uv.y)}};
    }
    batch.vertexCount += static_cast<int>(points.size());
    batch.indexCount += static_cast<int>(indices.size());
}

void DrawList::AddQuad(const Texture* texture, const Rect& rect, Color color, const Rect& uv, Blend blend) {
    if (color.a <= 0 || state.transform.Bounds(rect).Intersection(state.clip).IsEmpty()) return;
    const Vec2 end = rect.End();
    const Vec2 uvEnd = uv.End();
    const Point corners[] = {{rect.origin, color, uv.origin},
                             {{end.x, rect.origin.y}, color, {uvEnd.x, uv.origin.y}},
                             {end, color, uvEnd},
                             {{rect.origin.x, end.y}, color, {uv.origin.x, uvEnd.y}}};
    Add(texture, corners, kQuadIndices, blend);
}

void DrawList::AddBands(const Texture& texture, const Rect& rect, Color color, std::span<const Band> bands) {
    if (bands.empty()) return AddQuad(&texture, rect, color);
    if (color.a <= 0 || state.tint.a <= 0 || state.transform.Bounds(rect).Intersection(state.clip).IsEmpty()) return;
    const Point whole[] = {{rect.origin, color, {0, 0}}, {{rect.End().x, rect.origin.y}, color, {1, 0}}};
    const int level = LevelFor(texture, whole);
    if (level > kHighestBandedLevel) return AddQuad(&texture, rect, color);

    const Vec2 size = texture.Size();
    const auto corner = [&](int column, int row) {
        const Vec2 uv = glm::min(Vec2{static_cast<float>(column), static_cast<float>(row)} / size, Vec2{1, 1});
        return Point{rect.origin + uv * rect.size, color, uv};
    };
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const Band& band = bands[i];
        const Band* above = i > 0 && bands[i - 1].bottom == band.top ? &bands[i - 1] : nullptr;
        const Band* below = i + 1 < bands.size() && bands[i + 1].top == band.bottom ? &bands[i + 1] : nullptr;
        const EdgeColumns top = EdgeColumns::Of(band, above);
        const EdgeColumns bottom = EdgeColumns::Of(band, below);

        Point points[2 * EdgeColumns::kMost];
        for (int k = 0; k < top.count; ++k) points[k] = corner(top.columns[k], band.top);
        for (int k = 0; k < bottom.count; ++k) points[top.count + k] = corner(bottom.columns[k], band.bottom);
        // Zips the two edges together, so that each piece of an edge is the side of a triangle.
        int indices[3 * (2 * EdgeColumns::kMost - 2)];
        int indexCount = 0;
        const auto addTriangle = [&](int a, int b, int c) {
            for (const int index : {a, b, c}) indices[indexCount++] = index;
        };
        for (int t = 0, b = 0; t + 1 < top.count || b + 1 < bottom.count;) {
            const int lower = top.count + b;
            if (b + 1 == bottom.count || (t + 1 < top.count && top.columns[t + 1] <= bottom.columns[b + 1])) {
                addTriangle(t, t + 1, lower);
                ++t;
            } else {
                addTriangle(t, lower, lower + 1);
                ++b;
            }
        }
        AddAtLevel(&texture, level, {points, std::size_t(top.count + bottom.count)}, {indices, std::size_t(indexCount)},
                   Blend::Normal);
    }
}

void DrawList::RecordRevisions() {
    for (Batch& batch : m_batches) {
        if (batch.texture) batch.revision = batch.texture->Revision();
    }
}

bool DrawList::DrawsTheSameAs(const DrawList& other) const {
    return m_screenSize == other.m_screenSize && m_batches == other.m_batches &&
           HaveSameBytes(Vertices(), other.Vertices()) && HaveSameBytes(Indices(), other.Indices());
}

}  // namespace Tandrel
