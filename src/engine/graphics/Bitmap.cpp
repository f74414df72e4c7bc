#include "engine/graphics/Bitmap.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include <SDL_image.h>

namespace Tandrel {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface Checked(SDL_Surface* surface) {
    if (!surface) throw std::runtime_error(SDL_GetError());
    return {surface, SDL_FreeSurface};
}

Surface ViewOf(const Bitmap& bitmap) {
    constexpr int kPixelSize = sizeof(Bitmap::Pixel);
    return Checked(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Bitmap::Pixel*>(bitmap.pixels.data()), bitmap.width,
                                                      bitmap.height, kPixelSize * 8, bitmap.width * kPixelSize,
                                                      SDL_PIXELFORMAT_RGBA32));
}

}  // namespace

Bitmap Bitmap::Decode(std::string_view bytes) {
    // The decoders set themselves up on first use, which two threads must not do at once.
    [[maybe_unused]] static const int formats = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    const Surface decoded = Checked(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
    Bitmap bitmap(decoded->w, decoded->h);
    SDL_SetSurfaceBlendMode(decoded.get(), SDL_BLENDMODE_NONE);
    if (SDL_BlitSurface(decoded.get(), nullptr, ViewOf(bitmap).get(), nullptr) != 0) {
        throw std::runtime_error(SDL_GetError());
    }
    for (Pixel& pixel : bitmap.pixels) {
        if (pixel.a == 255) continue;
        const auto scaled = [&](int channel) { return static_cast<std::uint8_t>((channel * pixel.a + 127) / 255); };
        pixel = {scaled(pixel.r), scaled(pixel.g), scaled(pixel.b), pixel.a};
    }
    return bitmap;
}

void Bitmap::SavePng(const std::string& file) const {
    if (IMG_SavePNG(ViewOf(*this).get(), file.c_str()) != 0) throw std::runtime_error(SDL_GetError());
}

Bitmap Bitmap::Halved() const {
    Bitmap half((width + 1) / 2, (height + 1) / 2);
    for (int y = 0; y < half.height; ++y) {
        const Pixel* upper = &At(0, 2 * y);
        const Pixel* lower = &At(0, std::min(2 * y + 1, height - 1));
        for (int x = 0; x < half.width; ++x) {
            const int left = 2 * x;
            const int right = std::min(left + 1, width - 1);
            const auto mean = [&](std::uint8_t Pixel::*channel) {
                return static_cast<std::uint8_t>(
                    (upper[left].*channel + upper[right].*channel + lower[left].*channel + lower[right].*channel + 2) /
                    4);
            };
            half.At(x, y) = {mean(&Pixel::r), mean(&Pixel::g), mean(&Pixel::b), mean(&Pixel::a)};
        }
    }
    return half;
}

}  // namespace Tandrel
