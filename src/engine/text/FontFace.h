#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/graphics/Bitmap.h"
#include "engine/runtime/Math.h"

namespace Tandrel {

/// One packaged font file, opened on first use and kept for the run. Its measures are in ems.
class FontFace {
public:
    struct Glyph {
        std::uint32_t id = 0;
        /// The index of the first character that it stands for.
        int letter = 0;
        float advance = 0;
        Vec2 offset{};
    };

    struct Picture {
        Bitmap bitmap;
        /// From the pen to the bitmap's top left corner, in the bitmap's pixels.
        Vec2 bearing{};
        /// How much larger it has to be drawn. Only colour glyphs, which come in one size, differ from 1.
        float scale = 1;
        bool isColored = false;
    };

    /// Throws a `ContentError` when the file is missing or broken.
    static FontFace& Get(const std::string& fileName);

    explicit FontFace(const std::string& fileName);
    ~FontFace();

    bool Has(char32_t codePoint) const;
    /// Shapes `text[start, start + count)`, with the rest as its context.
    std::vector<Glyph> Shape(std::span<const std::uint32_t> text, int start, int count) const;
    /// `shift` moves the glyph right by a fraction of a pixel.
    Picture Rasterize(std::uint32_t glyph, float pixelSize, float shift);

private:
    struct Handles;

    std::unique_ptr<Handles> m_handles;
};

}  // namespace Tandrel
