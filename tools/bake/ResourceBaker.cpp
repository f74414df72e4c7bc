/*
 * Moves content into the OutputFolder by three routes: files copied as they are, SVG drawings
 * rendered to PNG on several threads, and translation tables joined into one. Bake runs these one
 * after another. BakeFonts is a separate step that reads from a system folder instead of
 * m_content. The renderer and the output folder are held by reference and must outlive the baker.
 */
#include "bake/ResourceBaker.h"

#include <algorithm>

#include "bake/Files.h"
#include "bake/OutputFolder.h"
#include "bake/Parallel.h"
#include "bake/SvgRenderer.h"

namespace Tandrel::Bake {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kCopiedFolders[] = {"screens", "popups", "templates", "animators", "settings"};
constexpr std::string_view kFonts[] = {"Inter-Regular.otf",        "Inter-Medium.otf",        "Inter-SemiBold.otf",
                                       "Inter-Bold.otf",           "Inter-Italic.otf",        "Inter-BoldItalic.otf",
                                       "EBGaramond12-Regular.otf", "EBGaramond12-Italic.otf", "EBGaramond12-Bold.otf",
                                       "DancingScript-Bold.otf",   "NotoColorEmoji.ttf"};

}  // namespace

ResourceBaker::ResourceBaker(fs::path content, const SvgRenderer& renderer, OutputFolder& resources)
    : m_content(std::move(content)), m_renderer(renderer), m_resources(resources) {}

void ResourceBaker::Bake() {
    for (const auto folder : kCopiedFolders) CopyFolder(folder, folder);
    // The theme is optional; without the file nothing is put.
    if (const auto theme = m_content / "theme.xml"; fs::exists(theme)) m_resources.Put("theme.xml", ReadFile(theme));
    JoinTranslations();
    RenderFolder("art/ui", "ui");
    RenderFolder("art/effects", "VFX");
    CopyFolder("audio/ui", "audio", ".ogg");
    CopyFolder("audio/music", "Sound", ".ogg");
}

void ResourceBaker::BakeFonts(const fs::path& systemFonts) {
    const auto installed = ListFiles(systemFonts);
    for (const auto font : kFonts) {
        // The match is on the file name alone, and the first hit in the listing is taken, whatever
        // folder it lies in.
        const auto found =
            std::find_if(installed.begin(), installed.end(), [&](const auto& file) { return file.filename() == font; });
        if (found == installed.end()) throw BakeError(systemFonts / font, "is not installed (see packages.txt)");
        m_resources.Put(fs::path("fonts") / font, ReadFile(systemFonts / *found));
    }
}

void ResourceBaker::CopyFolder(std::string_view from, std::string_view to, std::string_view extension) {
    for (const auto& file : ListFiles(m_content / from, extension)) {
        // Subfolders are kept: `audio/ui/a/b.ogg` ends up as `audio/a/b.ogg`.
        m_resources.Put(to / file, ReadFile(m_content / from / file));
    }
}

void ResourceBaker::RenderFolder(std::string_view from, std::string_view to) {
    const auto drawings = ListFiles(m_content / from, ".svg");
    ParallelFor(drawings.size(), [&](std::size_t i) {
        m_resources.Put((to / drawings[i]).replace_extension(".png"),
                        m_renderer.RenderFile(m_content / from / drawings[i]));
    });
}

// With the header `id,en`, a file with the row `a,Hi` and one with `b,Yes` give three lines: the
// header once, then both rows in the order of the listing.
void ResourceBaker::JoinTranslations() {
    const fs::path folder = m_content / "translations";
    std::string table;
    for (const auto& file : ListFiles(folder, ".csv")) {
        std::string text = ReadFile(folder / file);
        // Without it the next file's first row would run on from this one's last.
        if (!text.ends_with('\n')) text += '\n';
        const std::string header = text.substr(0, text.find('\n') + 1);
        if (table.empty()) table = header;
        // The header includes its line break, so `id,en` does not pass for the start of
        // `id,en,de`.
        if (!table.starts_with(header)) throw BakeError(folder / file, "does not start with the table's header row");
        table.append(text, header.size());
    }
    m_resources.Put("translations.csv", table);
}

}  // namespace Tandrel::Bake
