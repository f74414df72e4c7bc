#include "engine/graphics/RoundedRect.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <unordered_map>

#include "engine/runtime/RunLocal.h"

namespace Tandrel {
namespace {

constexpr int kMostStepsPerCorner = 16;
/// Steps of a corner for the square root of its radius in pixels. A sharp edge keeps within about a third of a pixel of
/// the true curve; a glow, which fades over many pixels, may stray further.
constexpr float kStepsOfAnEdge = 0.9f;
constexpr float kStepsOfAGlow = 0.6f;

/// One outline of the shape: how far inside the edge it runs, and how much of the paint it gets.
struct Ring {
    float inset;
    float alpha;
};

enum class Part { Fill, Stroke, Glow };

/// Everything that a mesh is made from, compared byte by byte: the same shape is drawn in frame after frame.
struct MeshKey {
    Part part;
    RoundedRect shape;
    Paint paint;
    Rect uv;
    /// Pixels to a unit.
    float scale;
    /// The stroke's width or the glow's reach.
    float size;

    bool operator==(const MeshKey& other) const { return std::memcmp(this, &other, sizeof(MeshKey)) == 0; }
};
// Bytes of padding would make equal keys differ.
static_assert(sizeof(MeshKey) == sizeof(Part) + sizeof(RoundedRect) + sizeof(Paint) + sizeof(Rect) + 2 * sizeof(float));

struct MeshKeyHash {
    std::size_t operator()(const MeshKey& key) const {
        return std::hash<std::string_view>()({reinterpret_cast<const char*>(&key), sizeof(MeshKey)});
    }
};

struct CachedMesh {
    std::vector<DrawList::Point> points;
    std::vector<int> indices;
};

/// Past this many shapes the cache starts afresh, so that one that keeps changing size cannot fill the memory.
constexpr std::size_t kMostCachedMeshes = 512;
RunLocal<std::unordered_map<MeshKey, CachedMesh, MeshKeyHash>> meshes;

/// The directions from a corner's centre to its points, for the top left corner.
const std::vector<Vec2>& Arc(int steps) {
    static const auto arcs = [] {
        std::array<std::vector<Vec2>, kMostStepsPerCorner + 1> all{{{{-1, -1}}}};
        for (int count = 1; count <= kMostStepsPerCorner; ++count) {
            for (int i = 0; i <= count; ++i) all[count].push_back(Direction(180 + 90 * float(i) / float(count)));
        }
        return all;
    }();
    return arcs[steps];
}

/// Joins rings with bands of triangles. Its buffers are reused from one shape to the next.
class Mesh {
public:
    Mesh(const RoundedRect& shape, const Paint& paint, const Rect& uv, float pixelRadius,
         float stepsPerRoot = kStepsOfAnEdge)
        : m_shape(shape),
          m_paint(paint),
          m_uv(uv),
          m_arc(Arc(std::min(static_cast<int>(std::ceil(std::sqrt(pixelRadius) * stepsPerRoot)), kMostStepsPerCorner))),
          m_ringSize(4 * static_cast<int>(m_arc.size())) {
        points.clear();
        indices.clear();
    }

    void AddRings(std::initializer_list<Ring> rings) {
        for (const Ring& ring : rings) AddRing(ring);
    }

    /// Covers the inside of the first ring with level slices, which fill faster than a fan's slivers.
    void FillFirstRing() {
        const int corner = m_ringSize / 4;
        for (int row = 0; row + 1 < 2 * corner; ++row) {
            const int left = (corner - 1 - row + m_ringSize) % m_ringSize;
            AddQuad(left, corner + row, corner + row + 1, (left - 1 + m_ringSize) % m_ringSize);
        }
    }

    void JoinRings() {
        for (int start = 0; start + m_ringSize < std::ssize(points); start += m_ringSize) {
            for (int i = 0; i < m_ringSize; ++i) {
                const int next = start + (i + 1) % m_ringSize;
                AddQuad(start + i, next, next + m_ringSize, start + i + m_ringSize);
            }
        }
    }

    static inline std::vector<DrawList::Point> points;
    static inline std::vector<int> indices;

private:
    static void AddQuad(int a, int b, int c, int d) { indices.insert(indices.end(), {a, b, c, a, c, d}); }

    void AddRing(const Ring& ring) {
        static constexpr Vec2 kSides[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        const Vec2 half = m_shape.rect.size / 2.f;
        const float largest = std::min(half.x, half.y);
        const float inset = std::min(ring.inset, largest);
        for (int corner = 0; corner < 4; ++corner) {
            const float radius =
                m_arc.size() == 1 ? 0 : std::max(0.f, std::min(m_shape.radii[corner], largest) - inset);
            const Vec2 center = m_shape.rect.Center() + kSides[corner] * (half - inset - radius);
            for (Vec2 direction : m_arc) {
                for (int turn = 0; turn < corner; ++turn) direction = {-direction.y, direction.x};
                AddPoint(center + direction * radius, ring.alpha);
            }
        }
    }

    void AddPoint(Vec2 position, float alpha) {
        const Vec2 share = (position - m_shape.rect.origin) / m_shape.rect.size;
        Color color =
            Lerp(m_paint.from, m_paint.to, Clamp01(share.x * m_paint.direction.x + share.y * m_paint.direction.y));
        color.a *= alpha;
        points.push_back({position, color, m_uv.origin + share * m_uv.size});
    }

    const RoundedRect& m_shape;
    const Paint& m_paint;
    Rect m_uv;
    const std::vector<Vec2>& m_arc;
    int m_ringSize;
};

float PixelRadius(const RoundedRect& shape, const DrawList& list) {
    return std::min({std::ranges::max(shape.radii), shape.rect.size.x / 2, shape.rect.size.y / 2}) * list.Scale();
}

bool ShowsNothing(const Rect& rect, const DrawList& list) {
    return rect.IsEmpty() || list.state.transform.Bounds(rect).Intersection(list.state.clip).IsEmpty();
}

/// The mesh for the key, made by `build` into `Mesh::points` and `Mesh::indices` when it is not cached.
template <class Build>
void AddMesh(DrawList& list, const Texture* texture, const MeshKey& key, Build build) {
    auto found = meshes->find(key);
    if (found == meshes->end()) {
        if (meshes->size() >= kMostCachedMeshes) meshes->clear();
        build();
        found = meshes->emplace(key, CachedMesh{Mesh::points, Mesh::indices}).first;
    }
    list.Add(texture, found->second.points, found->second.indices);
}

void FillShape(const RoundedRect& shape, DrawList& list, const Paint& paint, const Texture* texture, const Rect& uv) {
    if (!paint.IsVisible() || ShowsNothing(shape.rect, list)) return;
    AddMesh(list, texture, MeshKey{Part::Fill, shape, paint, uv, list.Scale(), 0}, [&] {
        const float radius = PixelRadius(shape, list);
        const float halfPixel = 0.5f / list.Scale();
        Mesh mesh(shape, paint, uv, radius);
        radius > 0 ? mesh.AddRings({{halfPixel, 1}, {-halfPixel, 0}}) : mesh.AddRings({{0, 1}});
        mesh.FillFirstRing();
        mesh.JoinRings();
    });
}

}  // namespace

void RoundedRect::Fill(DrawList& list, const Paint& paint) const {
    FillShape(*this, list, paint, nullptr, {});
}

void RoundedRect::Fill(DrawList& list, const Texture& texture, const Rect& uv, Color tint) const {
    FillShape(*this, list, Paint::Solid(tint), &texture, uv);
}

void RoundedRect::Stroke(DrawList& list, const Paint& paint, float width) const {
    if (!paint.IsVisible() || ShowsNothing(rect, list)) return;
    AddMesh(list, nullptr, MeshKey{Part::Stroke, *this, paint, {}, list.Scale(), width}, [&] {
        const float halfPixel = 0.5f / list.Scale();
        const float drawn = std::max(width, 2 * halfPixel);
        const float alpha = width / drawn;
        Mesh mesh(*this, paint, {}, PixelRadius(*this, list));
        mesh.AddRings({{drawn + halfPixel, 0}, {drawn - halfPixel, alpha}, {halfPixel, alpha}, {-halfPixel, 0}});
        mesh.JoinRings();
    });
}

void RoundedRect::Glow(DrawList& list, Color color, float reach) const {
    if (color.a <= 0 || rect.IsEmpty() || ShowsNothing(rect.Expanded(Vec2(reach)), list)) return;
    const Paint paint = Paint::Solid(color);
    AddMesh(list, nullptr, MeshKey{Part::Glow, *this, paint, {}, list.Scale(), reach}, [&] {
        Mesh mesh(*this, paint, {}, PixelRadius(*this, list) + reach * list.Scale(), kStepsOfAGlow);
        mesh.AddRings({{1, 1}, {-0.25f * reach, 0.45f}, {-0.6f * reach, 0.12f}, {-reach, 0}});
        mesh.JoinRings();
    });
}

}  // namespace Tandrel
