#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "engine/runtime/RunLocal.h"

namespace Tandrel::GlyphAtlas {
namespace {

/// Small, because a page goes to the graphics card whole whenever it gains a glyph.
constexpr int kPageSize = 512;
/// Resizing the window asks for ever new sizes, so past this the atlas starts afresh.
constexpr int kMostPages = 12;
constexpr int kMargin = 1;
constexpr float kSizeSteps = 4;
constexpr float kLargestPixelSize = 320;
/// Slots for the glyphs found lately: text is drawn anew in every frame, and the map is slow to ask that often.
constexpr std::size_t kRecentSlots = 8192;

class Page : public Texture {
public:
    Bitmap Pixels() const override { return m_bitmap; }
    Vec2 Size() const override { return Vec2(kPageSize); }
    int Revision() const override { return m_revision; }

    /// Where the picture went, margin included; nothing when there is no room.
    std::optional<Rect> Insert(const Bitmap& picture) {
        const int width = picture.width + 2 * kMargin;
        const int height = picture.height + 2 * kMargin;
        if (m_x + width > kPageSize) {
            m_x = 0;
            m_rowTop = m_rowBottom;
        }
        if (width > kPageSize || m_rowTop + height > kPageSize) return std::nullopt;

        for (int y = 0; y < picture.height; ++y) {
            std::copy_n(&picture.At(0, y), picture.width, &m_bitmap.At(m_x + kMargin, m_rowTop + kMargin + y));
        }
        const Rect place{Vec2(m_x, m_rowTop), Vec2(width, height)};
        m_x += width;
        m_rowBottom = std::max(m_rowBottom, m_rowTop + height);
        ++m_revision;
        return place;
    }

private:
    Bitmap m_bitmap{kPageSize, kPageSize};
    int m_revision = 1;
    int m_x = 0;
    int m_rowTop = 0;
    int m_rowBottom = 0;
};

using Key = std::pair<const FontFace*, std::uint64_t>;

struct KeyHash {
    std::size_t operator()(const Key& key) const { return std::hash<const void*>()(key.first) * 31 + key.second; }
};

struct Atlas {
    Entry Pack(const FontFace::Picture& picture, float scale) {
        if (picture.bitmap.pixels.empty()) return {};
        auto place = openPage ? openPage->Insert(picture.bitmap) : std::nullopt;
        if (!place) {
            if (++pageCount % kMostPages == 0) {
                entries.clear();
                recent.fill({});
            }
            openPage = std::make_shared<Page>();
            place = openPage->Insert(picture.bitmap);
        }
        if (!place) return {};
        return {openPage,
                {place->origin / float(kPageSize), place->size / float(kPageSize)},
                {(picture.bearing - float(kMargin)) * scale, place->size * scale},
                picture.isColored};
    }

    std::unordered_map<Key, Entry, KeyHash> entries;
    /// Entries of the map, whose addresses last until it is cleared.
    std::array<std::pair<Key, const Entry*>, kRecentSlots> recent{};
    std::shared_ptr<Page> openPage;
    int pageCount = 0;
};

RunLocal<Atlas> atlas;

}  // namespace

const Entry& Find(FontFace& face, std::uint32_t glyph, float pixelSize, int shift) {
    const auto steps = static_cast<std::uint64_t>(std::max(1.f, pixelSize * kSizeSteps + 0.5f));
    const Key key{&face, (steps * kShifts + shift) << 16 | glyph};
    // The glyph sits in the low bits of the key and the size above them, so both are mixed into the slot.
    constexpr std::uint64_t kMixer = 0x9E3779B97F4A7C15;
    auto& slot = atlas->recent[(std::uint64_t(KeyHash()(key)) * kMixer >> 40) % kRecentSlots];
    if (slot.first == key) return *slot.second;
    if (const auto found = atlas->entries.find(key); found != atlas->entries.end()) {
        slot = {key, &found->second};
        return found->second;
    }

    const float size = float(steps) / kSizeSteps;
    const float rasterSize = std::min(size, kLargestPixelSize);
    const FontFace::Picture picture = face.Rasterize(glyph, rasterSize, float(shift) / kShifts);
    Entry entry = atlas->Pack(picture, picture.scale * size / rasterSize);
    const Entry& stored = atlas->entries[key] = std::move(entry);
    slot = {key, &stored};
    return stored;
}

}  // namespace Tandrel::GlyphAtlas
