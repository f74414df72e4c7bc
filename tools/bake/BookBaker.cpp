/*
 * Collects what one book needs into a BakedBook. ScriptAssets first lists the names that the
 * scripts use; their files then come from the AssetLibrary through Expect, which turns an empty
 * result into a warning instead of stopping the bake. A built-in book becomes loose resource
 * files, with only its camera clips in a bundle. A served one becomes scripts and covers to serve,
 * with bundles for cast, scenery and sounds. Each baker handles a single book and keeps its
 * results to itself until Bake hands them over.
 */
#include "bake/BookBaker.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "bake/AssetLibrary.h"
#include "bake/BookSource.h"
#include "bake/Documents.h"

namespace Tandrel::Bake {

namespace {

constexpr std::string_view kIconPrefix = "icon_";
constexpr RenderOptions kCover{.format = PictureFormat::Jpeg};
constexpr RenderOptions kSmallCover{.zoom = 0.5, .format = PictureFormat::Jpeg};

}  // namespace

BakedBook BookBaker::Bake(const BookSource& book, const AssetLibrary& library) {
    BookBaker baker(book, library);
    baker.CheckNames();
    if (book.IsBuiltIn()) {
        baker.BakeBuiltIn();
    } else {
        baker.BakeServed();
    }
    // m_baked is a member, so without the move all the book's files would be copied.
    return std::move(baker.m_baked);
}

BookBaker::BookBaker(const BookSource& book, const AssetLibrary& library)
    : m_book(book), m_library(library), m_assets(ScriptAssets::Of(book)) {}

void BookBaker::BakeBuiltIn() {
    const std::string& id = m_book.id;
    FileSet& files = m_baked.resources;
    files[id + "/book.json"] = BuiltInBookDocument(m_book).dump();
    for (std::size_t i = 0; i < m_book.chapters.size(); ++i) {
        // Chapter files count from 1: the script at index 0 becomes Offline1/1.json.
        files[fmt::format("{}/{}.json", id, i + 1)] = m_book.chapters[i].script;
    }
    files.merge(Covers(id));

    for (const auto& [name, figure] : m_book.cast) {
        // A cast entry Mia in Offline1 goes to Offline1/Mia/Skeleton_Mia. The path uses the name
        // from the scripts and not the figure's, so two names can share one figure.
        files.merge(Expect("figure", figure, m_library.Figure(figure, fmt::format("{0}/{1}/Skeleton_{1}", id, name))));
    }
    for (const auto& name : m_assets.backgrounds) {
        files.merge(Expect("background", name, m_library.Background(name, fmt::format("Bg/{}/{}", id, name))));
    }
    for (const auto& name : m_assets.props) files.merge(Expect("prop", name, m_library.Prop(name, "Req/" + name)));
    for (const auto& name : m_assets.icons) files.merge(Expect("icon", name, Icon(name, "Req/" + name)));
    // The path has no book id, so built-in books that name the same music share one file.
    for (const auto& name : m_assets.music) files.merge(Expect("music", name, m_library.Music(name, "Sound/" + name)));
    for (const auto& name : m_assets.sounds) files.merge(Expect("sound", name, m_library.Sound(name, "Sound/" + name)));

    // The camera asks the asset delivery for its clips in every book.
    Bundle clips{.name = id + "-clips"};
    for (const auto& name : m_assets.clips) {
        clips.Add(id + "/" + name, Expect("camera clip", name, m_library.Clip(name, id + "/" + name)));
    }
    // This bundle may be empty, since one without keys publishes nothing.
    m_baked.bundles.push_back(std::move(clips));
}

void BookBaker::BakeServed() {
    for (std::size_t i = 0; i < m_book.chapters.size(); ++i) {
        m_baked.served[ScriptPath(m_book, i + 1)] = m_book.chapters[i].script;
    }
    m_baked.served.merge(Covers(CoverFolder(m_book)));
    BakeCastBundle();
    BakeSceneryBundle();
    BakeSoundBundles();
}

void BookBaker::BakeCastBundle() {
    Bundle bundle{.name = m_book.id + "-cast"};
    for (const auto& [name, figure] : m_book.cast) {
        const std::string key = m_book.id + "/" + name;
        bundle.Add(key, Expect("figure", figure, m_library.Figure(figure, key)));
    }
    m_baked.bundles.push_back(std::move(bundle));
}

void BookBaker::BakeSceneryBundle() {
    Bundle bundle{.name = m_book.id + "-scenery"};
    // Backgrounds, props, icons and clips share one set of keys here, so a background and a prop
    // both called cafe would make Bundle::Add throw.
    const auto key = [&](const std::string& name) { return m_book.id + "/" + name; };
    for (const auto& name : m_assets.backgrounds) {
        bundle.Add(key(name), Expect("background", name, m_library.Background(name, key(name))));
    }
    for (const auto& name : m_assets.props) {
        bundle.Add(key(name), Expect("prop", name, m_library.Prop(name, key(name))));
    }
    for (const auto& name : m_assets.icons) bundle.Add(key(name), Expect("icon", name, Icon(name, key(name))));
    for (const auto& name : m_assets.clips) {
        bundle.Add(key(name), Expect("camera clip", name, m_library.Clip(name, key(name))));
    }
    m_baked.bundles.push_back(std::move(bundle));
}

// Each piece gets a bundle of its own, named without the book. Two books that play waltz both make
// global-waltz, and the catalogue baker keeps one of them. A missing sound gives a warning and no
// bundle.
void BookBaker::BakeSoundBundles() {
    const auto add = [&](const std::string& name, FileSet files) {
        Bundle bundle{.name = "global-" + name};
        if (bundle.Add(name, std::move(files))) m_baked.bundles.push_back(std::move(bundle));
    };
    for (const auto& name : m_assets.music) add(name, Expect("music", name, m_library.Music(name, name)));
    for (const auto& name : m_assets.sounds) add(name, Expect("sound", name, m_library.Sound(name, name)));
}

// Speakers and overlays add no files of their own to the book, so their names are checked here and
// not through Expect.
void BookBaker::CheckNames() {
    for (const auto& name : m_assets.speakers) {
        if (!m_book.cast.contains(name)) WarnOfMissing("cast entry for the speaker", name);
    }
    for (const auto& name : m_assets.overlays) {
        if (!m_library.HasOverlay(name)) WarnOfMissing("overlay", name);
    }
}

FileSet BookBaker::Covers(const std::string& folder) {
    const auto cover = m_book.folder / "cover.svg";
    FileSet files = Expect("drawing", "cover.svg", m_library.Drawing(cover, folder + "/cover", kCover));
    // This is the same drawing at half size, so a second Expect would only repeat the warning.
    files.merge(m_library.Drawing(cover, folder + "/scover", kSmallCover));
    files.merge(
        Expect("drawing", "banner.svg", m_library.Drawing(m_book.folder / "banner.svg", folder + "/bcover", kCover)));
    return files;
}

// The name icon_mia asks for the portrait of the figure mia. For icon_player it is the figure cast
// as Player, or one called player when the cast has no such entry. A name without the prefix gives
// no files, which Expect then reports.
FileSet BookBaker::Icon(const std::string& icon, const std::string& path) const {
    if (!icon.starts_with(kIconPrefix)) return {};
    const std::string figure = icon.substr(kIconPrefix.size());
    const auto player = m_book.cast.find("Player");
    return m_library.Portrait(figure == "player" && player != m_book.cast.end() ? player->second : figure, path);
}

FileSet BookBaker::Expect(std::string_view kind, std::string_view name, FileSet files) {
    if (files.empty()) WarnOfMissing(kind, name);
    return files;
}

void BookBaker::WarnOfMissing(std::string_view kind, std::string_view name) {
    m_baked.warnings.push_back(fmt::format("{}: there is no {} \"{}\"", m_book.folder.string(), kind, name));
}

}  // namespace Tandrel::Bake
