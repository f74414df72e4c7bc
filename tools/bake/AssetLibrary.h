#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>

#include "bake/Files.h"
#include "bake/SvgRenderer.h"

namespace Tandrel::Bake {

/// The art and sound that books share, baked on request from any thread.
///
/// Every operation gives the files of one asset, placed at `path` (which has no extension), or no files when the
/// content lacks that asset.
class AssetLibrary {
public:
    AssetLibrary(std::filesystem::path content, const SvgRenderer& renderer);

    FileSet Drawing(const std::filesystem::path& svg, const std::string& path, RenderOptions options = {}) const;
    FileSet Background(const std::string& name, const std::string& path) const;
    FileSet Prop(const std::string& name, const std::string& path) const;
    FileSet PackPicture(const std::string& name, const std::string& path) const;
    FileSet Music(const std::string& name, const std::string& path) const;
    FileSet Sound(const std::string& name, const std::string& path) const;
    /// The animator file, and in the same folder the backgrounds and props that it names.
    FileSet Clip(const std::string& name, const std::string& path) const;
    /// `path` becomes a folder that holds skeleton.json and the pieces.
    FileSet Figure(const std::string& figure, const std::string& path) const;
    FileSet Portrait(const std::string& figure, const std::string& path) const;
    bool HasOverlay(const std::string& name) const;

private:
    struct BakedFigure {
        std::once_flag baked;
        FileSet skeleton;
        std::string portrait;
    };

    /// Many books cast the same figure, which is baked for the first of them.
    const BakedFigure& FigureOnce(const std::string& figure) const;

    std::filesystem::path m_content;
    const SvgRenderer& m_renderer;
    mutable std::mutex m_mutex;
    mutable std::map<std::string, BakedFigure> m_figures;
};

}  // namespace Tandrel::Bake
