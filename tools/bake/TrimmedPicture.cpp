#include "bake/TrimmedPicture.h"

#include <algorithm>
#include <vector>

#include <png.h>

#include "bake/Files.h"

namespace Tandrel::Bake {

namespace {

struct Pixel {
    png_byte red, green, blue, alpha;
};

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
