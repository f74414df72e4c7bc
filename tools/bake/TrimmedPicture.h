#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Tandrel::Bake {

/// A picture without its empty margins, and the place in pixels that it had within them.
struct TrimmedPicture {
    /// Rows `top` to `bottom` and columns `left` to `right` of the trimmed picture, ends excluded.
    struct Band {
        int top = 0;
        int bottom = 0;
        int left = 0;
        int right = 0;

        int Area() const { return (bottom - top) * (right - left); }
        bool operator==(const Band&) const = default;
    };

    /// Leaves one clear pixel all round, so that the edges stay smooth when the picture is turned. `source` is the file
    /// that an error names.
    static TrimmedPicture Of(std::string_view png, const std::filesystem::path& source);

    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::string png;
    /// From the top, the parts of the picture that hold every pixel that shows, with room all round for smoothing. A
    /// figure's piece is mostly clear around its shape, and drawing only these spares filling the rest. Empty when they
    /// would be the whole picture.
    std::vector<Band> bands;
};

}  // namespace Tandrel::Bake
