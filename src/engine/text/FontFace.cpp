/*
 * Opens each font file with two libraries: FreeType draws the glyphs, while HarfBuzz looks them up
 * and shapes text. Get finds or makes the face in a map that serves the whole run. Shape turns
 * characters into glyph ids with measures in ems, and Rasterize turns such an id into a bitmap.
 * Both libraries read the first face of the same file, which is why the ids of one are good for
 * the other.
 */
#include "engine/text/FontFace.h"

#include <cmath>
#include <map>

#include <freetype/freetype.h>
#include <hb.h>

#include "engine/io/Resources.h"
#include "engine/runtime/Markup.h"
#include "engine/runtime/RunLocal.h"

namespace Tandrel {
namespace {

/// FreeType counts in 64ths of a pixel.
constexpr float kSubpixels = 64;

RunLocal<std::map<std::string, FontFace>> faces;

// Copies the bitmap out, because FreeType reuses the slot for the next glyph. Rows are found by
// `pitch`, as they may be padded beyond their width. FreeType counts `bitmap_top` upwards from the
// baseline, hence the minus sign. Plain coverage fills all four channels, so 128 becomes four
// times 128, while coloured pixels arrive as blue, green, red and alpha and are reordered.
FontFace::Picture PictureOf(const FT_GlyphSlotRec& slot) {
    const FT_Bitmap& source = slot.bitmap;
    FontFace::Picture picture{.bitmap = Bitmap(static_cast<int>(source.width), static_cast<int>(source.rows)),
                              .bearing = {slot.bitmap_left, -slot.bitmap_top},
                              .isColored = source.pixel_mode == FT_PIXEL_MODE_BGRA};
    for (int y = 0; y < picture.bitmap.height; ++y) {
        const std::uint8_t* row = source.buffer + y * source.pitch;
        for (int x = 0; x < picture.bitmap.width; ++x) {
            picture.bitmap.At(x, y) = picture.isColored
                                          ? Bitmap::Pixel{row[4 * x + 2], row[4 * x + 1], row[4 * x], row[4 * x + 3]}
                                          : Bitmap::Pixel{row[x], row[x], row[x], row[x]};
        }
    }
    return picture;
}

}  // namespace

struct FontFace::Handles {
    ~Handles() {
        hb_font_destroy(font);
        // This closes the face as well. The destructor also runs when the constructor of FontFace
        // throws, with `font` still null, which HarfBuzz accepts.
        FT_Done_FreeType(library);
    }

    FT_Library library = nullptr;
    FT_Face face = nullptr;
    hb_font_t* font = nullptr;
    float unitsPerEm = 1;
};

FontFace& FontFace::Get(const std::string& fileName) {
    // The face is built only for a new name, and a constructor that throws leaves no entry.
    // Entries of a map don't move, so the reference outlasts later additions.
    return faces->try_emplace(fileName, fileName).first->second;
}

FontFace::FontFace(const std::string& fileName) : m_handles(std::make_unique<Handles>()) {
    const std::string path = Resources::PathOf("fonts/" + fileName);
    if (FT_Init_FreeType(&m_handles->library) || FT_New_Face(m_handles->library, path.c_str(), 0, &m_handles->face)) {
        throw ContentError("fonts/" + fileName + ": not a usable font");
    }
    hb_blob_t* blob = hb_blob_create_from_file(path.c_str());
    hb_face_t* face = hb_face_create(blob, 0);
    // The font keeps its own reference to the face, and the face to the blob, so the local ones
    // are released below.
    m_handles->font = hb_font_create(face);
    // A new HarfBuzz font is scaled to these units, so Shape divides by them: an advance of 1024
    // in a font of 2048 units is 0.5 em.
    m_handles->unitsPerEm = static_cast<float>(hb_face_get_upem(face));
    hb_face_destroy(face);
    hb_blob_destroy(blob);
}

// Defined here because the unique_ptr can only delete Handles where that type is complete.
FontFace::~FontFace() = default;

bool FontFace::Has(char32_t codePoint) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(m_handles->font, codePoint, &glyph);
}

std::vector<FontFace::Glyph> FontFace::Shape(std::span<const std::uint32_t> text, int start, int count) const {
    const std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer(hb_buffer_create(), hb_buffer_destroy);
    hb_buffer_add_utf32(buffer.get(), text.data(), static_cast<int>(text.size()), start, count);
    // Set before the guess, which fills in only what is still unset.
    hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer.get());
    hb_shape(m_handles->font, buffer.get(), nullptr, 0);

    unsigned glyphCount = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &glyphCount);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
    const float em = m_handles->unitsPerEm;
    std::vector<Glyph> glyphs;
    for (unsigned i = 0; i < glyphCount; ++i) {
        glyphs.push_back({infos[i].codepoint, static_cast<int>(infos[i].cluster), float(positions[i].x_advance) / em,
                          Vec2(positions[i].x_offset, -positions[i].y_offset) / em});
    }
    return glyphs;
}

FontFace::Picture FontFace::Rasterize(std::uint32_t glyph, float pixelSize, float shift) {
    FT_Face face = m_handles->face;
    if (FT_IS_SCALABLE(face)) {
        // A shift of a third of a pixel becomes 21 of the 64 steps.
        FT_Vector offset{std::lround(shift * kSubpixels), 0};
        FT_Set_Transform(face, nullptr, &offset);
        FT_Set_Char_Size(face, 0, std::lround(pixelSize * kSubpixels), 0, 0);
        return FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) ? Picture{} : PictureOf(*face->glyph);
    }

    if (FT_Select_Size(face, 0) || FT_Load_Glyph(face, glyph, FT_LOAD_COLOR)) return {};
    Picture picture = PictureOf(*face->glyph);
    picture.scale = pixelSize / float(face->size->metrics.y_ppem);
    // Halves the picture until little shrinking is left. For 24 pixels from a strike of 128, the
    // scale goes from 0.1875 over 0.375 to 0.75, and the bearing is halved along with the bitmap.
    for (; picture.scale < 0.6f; picture.scale *= 2) {
        picture.bitmap = picture.bitmap.Halved();
        picture.bearing /= 2;
    }
    return picture;
}

}  // namespace Tandrel
