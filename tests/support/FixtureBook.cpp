#include "support/FixtureBook.h"

#include <nlohmann/json.hpp>

#include "bake/AssetLibrary.h"
#include "bake/BookBaker.h"
#include "bake/BookSource.h"
#include "bake/Documents.h"
#include "server/LocalServer.h"
#include "server/ServedContent.h"

namespace Tandrel {

void Publish(Server::LocalServer& server, const FixtureBook& book) {
    Bake::BookSource source{.folder = "fixture",
                            .id = book.id,
                            .title = "Fixture",
                            .desc = "A book for a test.",
                            .author = "A. Tester",
                            .category = "Drama",
                            .status = "New",
                            .cast = book.cast};
    for (const auto& script : book.scripts) source.chapters.push_back({"A chapter", "Things happen.", script});

    const Bake::SvgRenderer renderer(Bake::SvgRenderer::DefaultCacheFolder());
    const auto baked = Bake::BookBaker::Bake(source, Bake::AssetLibrary(VELVETINE_CONTENT, renderer));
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
    auto catalogue = nlohmann::json::parse(content.File(Bake::kBundleCataloguePath).value());
    for (const auto& [path, bytes] : bundle.Publish(catalogue)) content.PutFile(path, bytes);
    content.PutFile(Bake::kBundleCataloguePath, catalogue.dump());
}

}  // namespace Tandrel
