#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "bake/TrimmedPicture.h"

namespace Tandrel::Bake {

enum class PictureFormat { Png, Jpeg };

struct RenderOptions {
    /// Pixels to one unit of the size that the drawing states.
    double zoom = 1;
    PictureFormat format = PictureFormat::Png;
};

/// Turns drawings into pictures through rsvg-convert, from any thread. Pictures are cached by the hash of their
/// drawing, so a drawing must not refer to other files.
class SvgRenderer {
public:
    /// The folder `velvetine/bake` in the user's cache folder, which every checkout shares.
    static std::filesystem::path DefaultCacheFolder();

    explicit SvgRenderer(std::filesystem::path cacheFolder);

    /// The bytes of the picture file. `source` is the file that an error names.
    std::string Render(std::string_view svg, const std::filesystem::path& source, RenderOptions options = {}) const;
    std::string RenderFile(const std::filesystem::path& file, RenderOptions options = {}) const;
    TrimmedPicture RenderTrimmed(std::string_view svg, const std::filesystem::path& source, double zoom) const;

private:
    std::string Cached(std::string_view svg, double zoom, std::string_view extension,
                       const std::function<std::string()>& make) const;

    std::filesystem::path m_cacheFolder;
};

}  // namespace Tandrel::Bake
