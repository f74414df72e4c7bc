#pragma once

#include <cstdint>
#include <memory>

#include "engine/graphics/Texture.h"
#include "engine/text/FontFace.h"

/// The pictures of the glyphs in use, packed into a few textures so that text is drawn in batches.
namespace Tandrel::GlyphAtlas {

/// How finely a glyph is placed between two pixels.
constexpr int kShifts = 3;

struct Entry {
    /// Null for a glyph without ink.
    std::shared_ptr<const Texture> page;
    Rect uv;
    /// From the pen, in pixels.
    Rect rect;
    bool isColored = false;
};

/// Good until the next call.
const Entry& Find(FontFace& face, std::uint32_t glyph, float pixelSize, int shift);

}  // namespace Tandrel::GlyphAtlas
