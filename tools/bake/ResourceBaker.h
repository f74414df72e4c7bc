#pragma once

#include <filesystem>
#include <string_view>

namespace Tandrel::Bake {

class OutputFolder;
class SvgRenderer;

/// Bakes the packaged resources that belong to no book: screens, texts, interface art, sounds and fonts.
class ResourceBaker {
public:
    ResourceBaker(std::filesystem::path content, const SvgRenderer& renderer, OutputFolder& resources);

    void Bake();
    /// Copies the game's fonts from wherever they lie below the folder.
    void BakeFonts(const std::filesystem::path& systemFonts);

private:
    void CopyFolder(std::string_view from, std::string_view to, std::string_view extension = {});
    void RenderFolder(std::string_view from, std::string_view to);
    void JoinTranslations();

    std::filesystem::path m_content;
    const SvgRenderer& m_renderer;
    OutputFolder& m_resources;
};

}  // namespace Tandrel::Bake
