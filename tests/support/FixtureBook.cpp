/*
 * Bakes a test's small book with the game's own baker and hands the result to the game in one of
 * two ways. `Publish` adds its files, bundles and documents to a local server; `Package` writes
 * its resources into a folder of links to the baked ones and points the game there. Both ways
 * begin with `SourceOf` and `Baked`.
 */
#include "support/FixtureBook.h"

#include <nlohmann/json.hpp>

#include "bake/AssetLibrary.h"
#include "bake/BookBaker.h"
#include "bake/BookSource.h"
#include "bake/Documents.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "server/LocalServer.h"
#include "server/ServedContent.h"

namespace Tandrel {
namespace {

Bake::BookSource SourceOf(const FixtureBook& book) {
    Bake::BookSource source{.folder = "fixture",
                            .id = book.id,
                            .title = "Fixture",
                            .desc = "A book for a test.",
                            .author = "A. Tester",
                            .category = "Drama",
                            .status = "New",
                            .cast = book.cast};
    for (const auto& script : book.scripts) source.chapters.push_back({"A chapter", "Things happen.", script});
    return source;
}

Bake::BakedBook Baked(const Bake::BookSource& source) {
    const Bake::SvgRenderer renderer(Bake::SvgRenderer::DefaultCacheFolder());
    return Bake::BookBaker::Bake(source, Bake::AssetLibrary(VELVETINE_CONTENT, renderer));
}

// Directories are made and files are linked. The iterator names a directory before what is in it,
// so each link finds its folder in place.
void LinkFiles(const std::filesystem::path& from, const std::filesystem::path& to) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(from)) {
        const auto place = to / entry.path().lexically_relative(from);
        if (entry.is_directory()) std::filesystem::create_directory(place);
        if (!entry.is_directory()) std::filesystem::create_symlink(entry, place);
    }
}

}  // namespace

void Publish(Server::LocalServer& server, const FixtureBook& book) {
    const Bake::BookSource source = SourceOf(book);
    const Bake::BakedBook baked = Baked(source);
    for (const auto& [path, bytes] : baked.served) server.Content().PutFile(path, bytes);
    for (const auto& bundle : baked.bundles) Publish(server, bundle);

    nlohmann::json collections;
    Bake::AddBookDocuments(source, collections);
    for (const auto& [collection, documents] : collections.items()) {
        for (const auto& document : documents) server.Content().PutDocument(collection, document);
    }
}

void Publish(Server::LocalServer& server, const Bake::Bundle& bundle) {
    Server::ServedContent& content = server.Content();
    // The present catalogue is read, extended and written back, so bundles published earlier stay
    // listed. `value()` throws if the server has none.
    auto catalogue = nlohmann::json::parse(content.File(Bake::kBundleCataloguePath).value());
    for (const auto& [path, bytes] : bundle.Publish(catalogue)) content.PutFile(path, bytes);
    content.PutFile(Bake::kBundleCataloguePath, catalogue.dump());
}

void Package(const FixtureBook& book, const std::filesystem::path& folder) {
    for (const auto& [path, bytes] : Baked(SourceOf(book)).resources) Package(path, bytes, folder);
}

void Package(const std::filesystem::path& path, std::string_view bytes, const std::filesystem::path& folder) {
    // Only an empty folder is filled, so the links are made for the first file and later calls
    // keep what earlier ones wrote. The folder itself must exist, or `is_empty` throws.
    if (std::filesystem::is_empty(folder)) LinkFiles(Resources::PathOf(""), folder);
    // Writing through a link would change the baked file.
    std::filesystem::remove(folder / path);
    Files::WriteWhole(folder / path, bytes);
    Resources::SetFolder(folder);
}

}  // namespace Tandrel
