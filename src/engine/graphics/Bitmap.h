#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Tandrel {

/// Pixels in memory, row by row from the top, with premultiplied alpha.
struct Bitmap {
    struct Pixel {
        std::uint8_t r = 0;
        std::uint8_t g = 0;
        std::uint8_t b = 0;
        std::uint8_t a = 0;

        bool operator==(const Pixel&) const = default;
    };

    Bitmap() = default;
    Bitmap(int columns, int rows) : width(columns), height(rows), pixels(std::size_t(columns) * rows) {}

    /// Decodes a PNG or JPEG file's bytes, on any thread. Throws when they are broken.
    static Bitmap Decode(std::string_view bytes);
    void SavePng(const std::string& file) const;

    Pixel& At(int x, int y) { return pixels[std::size_t(y) * width + x]; }
    const Pixel& At(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
    /// Half as wide and high, each pixel the mean of four.
    Bitmap Halved() const;

    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;
};

}  // namespace Tandrel
