#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Tandrel::Bake {

/// A picture without its empty margins, and the place in pixels that it had within them.
struct TrimmedPicture {
    /// Leaves one clear pixel all round, so that the edges stay smooth when the picture is turned. `source` is the file
    /// that an error names.
    static TrimmedPicture Of(std::string_view png, const std::filesystem::path& source);

    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::string png;
};

}  // namespace Tandrel::Bake
