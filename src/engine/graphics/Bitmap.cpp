#include "engine/graphics/Bitmap.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include <SDL_image.h>
#include <png.h>

#include "engine/graphics/PictureRows.h"

namespace Tandrel {
namespace {

constexpr std::string_view kPngStart = "\x89PNG\r\n\x1A\n";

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

/// Whatever the readers below do not take, through a surface of its own.
Bitmap DecodeAnyFormat(std::string_view bytes) {
    // The decoders set themselves up on first use, which two threads must not do at once.
    [[maybe_unused]] static const int formats = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    const Surface decoded = Checked(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
    Bitmap bitmap(decoded->w, decoded->h);
    SDL_SetSurfaceBlendMode(decoded.get(), SDL_BLENDMODE_NONE);
    if (SDL_BlitSurface(decoded.get(), nullptr, ViewOf(bitmap).get(), nullptr) != 0) {
        throw std::runtime_error(SDL_GetError());
    }
    return bitmap;
}

/// A JPEG in one reading, and what is neither JPEG nor PNG through the other reader.
Bitmap DecodeJpeg(std::string_view bytes) {
    const auto rows = PictureRows::Open(bytes);
    if (!rows) return DecodeAnyFormat(bytes);
    Bitmap bitmap(rows->Width(), rows->Height());
    rows->ReadInto(bitmap, bitmap.height);
    return bitmap;
}

/// Whether a chunk of that type comes before the pixels.
bool HasPngChunk(std::string_view bytes, std::string_view type) {
    constexpr std::size_t kChunkFrame = 12;
    for (std::size_t at = kPngStart.size(); at + kChunkFrame <= bytes.size();) {
        std::uint32_t length = 0;
        for (int i = 0; i < 4; ++i) length = length << 8 | static_cast<unsigned char>(bytes[at + i]);
        const std::string_view found = bytes.substr(at + 4, 4);
        if (found == type) return true;
        if (found == "IDAT") return false;
        at += kChunkFrame + length;
    }
    return false;
}

/// A PNG read straight into the bitmap, for the kinds that need no conversion on the way.
Bitmap DecodePng(std::string_view bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    const auto fail = [&] {
        const std::string message = image.message;
        png_image_free(&image);
        throw std::runtime_error(message);
    };
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) fail();
    // This reader would change the colours of these on their way to eight bits a channel; the other keeps them.
    if (image.format & (PNG_FORMAT_FLAG_LINEAR | PNG_FORMAT_FLAG_COLORMAP) || HasPngChunk(bytes, "gAMA")) {
        png_image_free(&image);
        return DecodeAnyFormat(bytes);
    }
    image.format = PNG_FORMAT_RGBA;
    Bitmap bitmap(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, bitmap.pixels.data(), 0, nullptr)) fail();
    return bitmap;
}

}  // namespace

Bitmap Bitmap::Decode(std::string_view bytes) {
    Bitmap bitmap = bytes.starts_with(kPngStart) ? DecodePng(bytes) : DecodeJpeg(bytes);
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
