#pragma once

#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "bake/FigureDrawing.h"
#include "bake/Files.h"

namespace Tandrel::Bake {

class SvgRenderer;

/// Bakes one folder of content/art/figures, with the rig and the palettes that lie beside it (see docs/figures.md).
class FigureBaker {
public:
    FigureBaker(const std::filesystem::path& folder, const SvgRenderer& renderer);

    /// skeleton.json and the pictures of its pieces.
    FileSet Skeleton();
    /// The head and shoulders in the first look, as a PNG that may be cropped to a circle.
    std::string Portrait() const;

private:
    /// One number from 1 for each of "skin", "hair" and "clothes".
    using Look = std::map<std::string, std::size_t>;

    struct Picture {
        std::string name;
        nlohmann::json area;
    };

    nlohmann::json Bones() const;
    nlohmann::json Slots() const;
    nlohmann::json Animation(const std::string& name, std::size_t depth = 0) const;
    nlohmann::json Skins();
    nlohmann::json Attachments(const nlohmann::json& slot, Look look);
    nlohmann::json Frames(const nlohmann::json& slot, const Look& look);
    std::string AddPicture(const std::string& piece, const nlohmann::json& slot, const Look& look);
    /// Into `skeleton`, the place of each picture in the drawing and the bands that are drawn of it.
    void RenderPictures(nlohmann::json& skeleton, FileSet& files) const;

    /// The id of what the slot shows in that look, or nothing when it stays empty.
    std::string Piece(const std::string& slot, const Look& look) const;
    Palette PaletteOf(const Look& look) const;

    std::filesystem::path m_source;
    const SvgRenderer& m_renderer;
    nlohmann::json m_figure;
    nlohmann::json m_rig;
    nlohmann::json m_palettes;
    FigureDrawing m_drawing;
    /// By their SVG, so that a piece is drawn once for all the looks that do not change it.
    std::map<std::string, Picture> m_pictures;
};

}  // namespace Tandrel::Bake
