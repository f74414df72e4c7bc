#include "bake/TrimmedPicture.h"

#include <algorithm>
#include <vector>

#include <png.h>

#include "bake/Files.h"

namespace Tandrel::Bake {

namespace {

using Band = TrimmedPicture::Band;

/// The height of a band before alike neighbours are joined.
constexpr int kBandRows = 16;
/// How far from a pixel that shows smoothing reaches when the picture is drawn whole or halved once, and so how far a
/// band reaches beyond the pixels that it holds.
constexpr int kBandMargin = 4;
/// Drawing one band more costs about as much as filling this many clear pixels.
constexpr int kPixelsWorthABand = 2048;

struct Pixel {
    png_byte red, green, blue, alpha;
};

/// The columns of the trimmed picture that show in each of its rows; `right` is below `left` in a clear row.
std::vector<Band> ShownColumns(const std::vector<Pixel>& pixels, int stride, const TrimmedPicture& trimmed) {
    std::vector<Band> rows;
    for (int row = 0; row < trimmed.height; ++row) {
        const Pixel* line = &pixels[std::size_t(trimmed.y + row) * stride + trimmed.x];
        Band shown{row, row + 1, trimmed.width, 0};
        for (int x = 0; x < trimmed.width; ++x) {
            if (line[x].alpha == 0) continue;
            shown.left = std::min(shown.left, x);
            shown.right = x + 1;
        }
        rows.push_back(shown);
    }
    return rows;
}

std::vector<Band> FindBands(const std::vector<Pixel>& pixels, int stride, const TrimmedPicture& trimmed) {
    const std::vector<Band> rows = ShownColumns(pixels, stride, trimmed);
    std::vector<Band> bands;
    // What the bands joined into the last one would cover on their own.
    int ownArea = 0;
    for (int top = 0; top < trimmed.height; top += kBandRows) {
        Band band{top, std::min(top + kBandRows, trimmed.height), trimmed.width, 0};
        const int last = std::min(band.bottom + kBandMargin, trimmed.height);
        for (int row = std::max(top - kBandMargin, 0); row < last; ++row) {
            band.left = std::min(band.left, rows[row].left);
            band.right = std::max(band.right, rows[row].right);
        }
        if (band.right <= band.left) continue;
        band.left = std::max(band.left - kBandMargin, 0);
        band.right = std::min(band.right + kBandMargin, trimmed.width);

        Band* previous = bands.empty() ? nullptr : &bands.back();
        const Band joined = previous ? Band{previous->top, band.bottom, std::min(previous->left, band.left),
                                            std::max(previous->right, band.right)}
                                     : Band{};
        if (previous && joined.Area() - ownArea - band.Area() <= kPixelsWorthABand) {
            *previous = joined;
            ownArea += band.Area();
        } else {
            bands.push_back(band);
            ownArea = band.Area();
        }
    }
    const bool isWhole = bands.size() == 1 && bands[0] == Band{0, trimmed.height, 0, trimmed.width};
    return isWhole ? std::vector<Band>{} : bands;
}

TrimmedPicture FindBounds(const std::vector<Pixel>& pixels, int width, int height) {
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (pixels[y * width + x].alpha == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = y;
        }
    }
    if (right < 0) return {.width = 1, .height = 1};
    left = std::max(left - 1, 0);
    top = std::max(top - 1, 0);
    return {left, top, std::min(right + 2, width) - left, std::min(bottom + 2, height) - top};
}

}  // namespace

TrimmedPicture TrimmedPicture::Of(std::string_view png, const std::filesystem::path& source) {
    png_image whole{.version = PNG_IMAGE_VERSION};
    if (!png_image_begin_read_from_memory(&whole, png.data(), png.size())) throw BakeError(source, whole.message);
    whole.format = PNG_FORMAT_RGBA;
    const int width = static_cast<int>(whole.width);
    std::vector<Pixel> pixels(std::size_t{whole.width} * whole.height);
    if (!png_image_finish_read(&whole, nullptr, pixels.data(), 0, nullptr)) throw BakeError(source, whole.message);

    TrimmedPicture trimmed = FindBounds(pixels, width, static_cast<int>(whole.height));
    trimmed.bands = FindBands(pixels, width, trimmed);
    png_image part{.version = PNG_IMAGE_VERSION,
                   .width = static_cast<png_uint_32>(trimmed.width),
                   .height = static_cast<png_uint_32>(trimmed.height),
                   .format = PNG_FORMAT_RGBA};
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(part);
    trimmed.png.resize(size);
    if (!png_image_write_to_memory(&part, trimmed.png.data(), &size, 0, &pixels[trimmed.y * width + trimmed.x],
                                   static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(whole)), nullptr)) {
        throw BakeError(source, part.message);
    }
    trimmed.png.resize(size);
    return trimmed;
}

}  // namespace Tandrel::Bake
