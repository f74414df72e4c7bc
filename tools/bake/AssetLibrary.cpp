/*
 * Finds assets by name in the content folder and turns them into baked files. Drawings are
 * rendered, sounds are copied as they are, and a clip also brings the pictures that its tracks
 * name. A missing source gives an empty set rather than an error, which leaves it to the caller to
 * report it. Figure and Portrait share one baked result through FigureOnce, whose mutex and once
 * flag let several books ask at the same time.
 */
#include "bake/AssetLibrary.h"

#include <sstream>

#include <pugixml.hpp>

#include "bake/FigureBaker.h"

namespace Tandrel::Bake {

namespace fs = std::filesystem;

namespace {

FileSet Copy(const fs::path& file, const std::string& path) {
    if (!fs::exists(file)) return {};
    return {{path + file.extension().string(), ReadFile(file)}};
}

}  // namespace

AssetLibrary::AssetLibrary(fs::path content, const SvgRenderer& renderer)
    : m_content(std::move(content)), m_renderer(renderer) {}

FileSet AssetLibrary::Drawing(const fs::path& svg, const std::string& path, RenderOptions options) const {
    if (!fs::exists(svg)) return {};
    return {{path + (options.format == PictureFormat::Jpeg ? ".jpg" : ".png"), m_renderer.RenderFile(svg, options)}};
}

FileSet AssetLibrary::Background(const std::string& name, const std::string& path) const {
    return Drawing(m_content / "art/backgrounds" / (name + ".svg"), path, {.format = PictureFormat::Jpeg});
}

FileSet AssetLibrary::Prop(const std::string& name, const std::string& path) const {
    return Drawing(m_content / "art/props" / (name + ".svg"), path);
}

FileSet AssetLibrary::PackPicture(const std::string& name, const std::string& path) const {
    return Drawing(m_content / "art/packs" / (name + ".svg"), path);
}

FileSet AssetLibrary::Music(const std::string& name, const std::string& path) const {
    return Copy(m_content / "audio/music" / (name + ".ogg"), path);
}

FileSet AssetLibrary::Sound(const std::string& name, const std::string& path) const {
    return Copy(m_content / "audio/sounds" / (name + ".ogg"), path);
}

FileSet AssetLibrary::Clip(const std::string& name, const std::string& path) const {
    const fs::path file = m_content / "art/clips" / (name + ".xml");
    FileSet files = Copy(file, path);
    if (files.empty()) return files;

    pugi::xml_document clip;
    if (const auto result = clip.load_file(file.c_str()); !result) throw BakeError(file, result.description());
    for (const auto& track : clip.select_nodes("//Track[@property='sprite']")) {
        std::istringstream keys(track.node().attribute("keys").value());
        for (std::string key; keys >> key;) {
            // The name follows the colon: 0.5:cafe gives cafe. Without a colon, npos + 1 wraps to
            // 0 and the whole key is the name.
            const std::string picture = key.substr(key.find(':') + 1);
            const std::string beside = fs::path(path).replace_filename(picture);
            // The key does not tell a background from a prop, so both are tried and the absent one
            // adds nothing. For a clip at Book/pan, the background cafe goes to Book/cafe.jpg.
            files.merge(Background(picture, beside));
            files.merge(Prop(picture, beside));
        }
    }
    return files;
}

FileSet AssetLibrary::Figure(const std::string& figure, const std::string& path) const {
    FileSet files;
    for (const auto& [name, bytes] : FigureOnce(figure).skeleton) files.emplace(path + "/" + name, bytes);
    return files;
}

FileSet AssetLibrary::Portrait(const std::string& figure, const std::string& path) const {
    const std::string& portrait = FigureOnce(figure).portrait;
    if (portrait.empty()) return {};
    return {{path + ".png", portrait}};
}

bool AssetLibrary::HasOverlay(const std::string& name) const {
    return fs::exists(m_content / "art/effects" / (name + ".svg"));
}

// The mutex guards only the map. Map entries stay in place when others are added, so the reference
// outlives the lock, and different figures can bake at once while callers for the same one wait.
// If baking throws, call_once leaves the flag unset and the next caller tries again.
const AssetLibrary::BakedFigure& AssetLibrary::FigureOnce(const std::string& figure) const {
    std::unique_lock lock(m_mutex);
    BakedFigure& entry = m_figures[figure];
    lock.unlock();

    std::call_once(entry.baked, [&] {
        const fs::path folder = m_content / "art/figures" / figure;
        // An empty name would otherwise mean the folder of all figures. An unknown figure keeps an
        // empty skeleton and portrait.
        if (figure.empty() || !fs::is_directory(folder)) return;
        FigureBaker baker(folder, m_renderer);
        entry.skeleton = baker.Skeleton();
        entry.portrait = baker.Portrait();
    });
    return entry;
}

}  // namespace Tandrel::Bake
