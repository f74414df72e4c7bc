/*
 * Bakes a content folder into the `resources` and `served` folders of an output folder, and turns
 * failures into exit codes.
 */
#include <exception>
#include <filesystem>

#include <fmt/core.h>

#include "bake/AssetLibrary.h"
#include "bake/CatalogueBaker.h"
#include "bake/OutputFolder.h"
#include "bake/ResourceBaker.h"
#include "bake/SvgRenderer.h"

using namespace Tandrel::Bake;

namespace {

constexpr auto kSystemFonts = "/usr/share/fonts";

void BakeAll(const std::filesystem::path& content, const std::filesystem::path& output) {
    // The resource baker keeps references to the renderer and to `resources`, so both are declared
    // before it.
    const SvgRenderer renderer(SvgRenderer::DefaultCacheFolder());
    OutputFolder resources(output / "resources");
    OutputFolder served(output / "served");

    ResourceBaker resourceBaker(content, renderer, resources);
    resourceBaker.Bake();
    resourceBaker.BakeFonts(kSystemFonts);

    const AssetLibrary library(content, renderer);
    resources.Put(library.Figure("heroine", "Fallback/Player"));
    resources.Put(library.Figure("adrian", "Fallback/Character"));
    for (const auto& warning : CatalogueBaker(content, library, resources, served).Bake()) {
        fmt::print(stderr, "warning: {}\n", warning);
    }

    // Only now is the list of files put complete. An error above skips both removals.
    resources.RemoveStale();
    served.RemoveStale();
}

}  // namespace

int main(int argc, char** argv) {
    // The program's own name is the first argument. A wrong call ends with 2, a failed bake with
    // 1.
    if (argc != 3) {
        fmt::print(stderr, "usage: velvetine-bake CONTENT_FOLDER OUTPUT_FOLDER\n");
        return 2;
    }
    try {
        BakeAll(argv[1], argv[2]);
    } catch (const std::exception& error) {
        fmt::print(stderr, "error: {}\n", error.what());
        return 1;
    }
}
