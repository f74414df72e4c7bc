/*
 * Bakes all books and the lists around them into the resources and served folders. BakeBooks comes
 * first, because shelves and hashtags are checked against m_books. The steps after it add to
 * shared members: m_documents becomes documents.json, while m_miscData, m_coverData and their
 * files become two global bundles. PublishBundles comes last and moves those files out, so a baker
 * is good for one Bake. Missing pictures, books and hashtags only give warnings, which Bake
 * returns.
 */
#include "bake/CatalogueBaker.h"

#include <algorithm>

#include <fmt/core.h>

#include "bake/AssetLibrary.h"
#include "bake/Documents.h"
#include "bake/Json.h"
#include "bake/OutputFolder.h"
#include "bake/Parallel.h"

namespace Tandrel::Bake {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr auto kCatalogueFile = "books/catalogue.json";
constexpr auto kPacksFile = "shop/packs.json";
// Indexed by a shelf's language number, so 2 gives bookshelfID_Spa2. BakeRows refuses a number
// past the end.
constexpr std::array kShelfListOfLanguage = {"bookshelfID_Eng0", "bookshelfID_Por1", "bookshelfID_Spa2"};

// Pairs the cover name that is asked for with the picture that answers it. Both bookcover.png and
// librarycover.png lead to cover, so one file serves two entries of bookCovers.
struct CoverKind {
    const char* list;
    const char* askedAs;
    const char* picture;
};
constexpr CoverKind kCoverKinds[] = {{"bookBannerCovers", "bannercover.png", "bcover"},
                                     {"bookCovers", "bookcover.png", "cover"},
                                     {"bookCovers", "librarycover.png", "cover"},
                                     {"bookSmallCovers", "smallcover.png", "scover"}};

// The key names the data file too: MiscData gives the bundle global-MiscData with MiscData.json in
// it, beside the files passed in.
Bundle DataBundle(const std::string& key, const json& data, FileSet files) {
    files[key + ".json"] = data.dump();
    return {.name = "global-" + key, .keys = {key}, .files = std::move(files)};
}

}  // namespace

CatalogueBaker::CatalogueBaker(fs::path content, const AssetLibrary& library, OutputFolder& resources,
                               OutputFolder& served)
    : m_content(std::move(content)), m_library(library), m_resources(resources), m_served(served) {}

std::vector<std::string> CatalogueBaker::Bake() {
    BakeBooks();
    // Without this file there are no shelves, libraries, banner or hashtags, and the hashtags of
    // the books go unchecked.
    if (fs::exists(m_content / kCatalogueFile)) {
        ReadJsonFile(m_content / kCatalogueFile, [&](const json& catalogue) {
            BakeRows(catalogue);
            BakeHashtags(catalogue.at("hashtags"));
        });
    }
    ReadJsonFile(m_content / kPacksFile, [&](const json& packs) { BakePacks(packs); });
    ReadJsonFile(m_content / "server/remote-config.json",
                 [&](const json& values) { m_served.Put("remote-config.json", values.dump(2)); });
    m_served.Put("documents.json", m_documents.dump());
    PublishBundles();
    return m_warnings;
}

void CatalogueBaker::BakeBooks() {
    for (const auto& file : ListFiles(m_content / "books", ".json")) {
        if (file.filename() != "book.json") continue;
        BookSource book = BookSource::Read(m_content / "books" / file.parent_path());
        // Ids become file paths, bundle names and keys, so the results of two books with one id
        // would collide.
        if (std::any_of(m_books.begin(), m_books.end(), [&](const auto& other) { return other.id == book.id; })) {
            throw BakeError(book.folder / "book.json", "another book has this id");
        }
        m_books.push_back(std::move(book));
    }

    std::vector<BakedBook> baked(m_books.size());
    // Each task writes only its own slot, and m_books no longer changes. The results are joined
    // afterwards in book order, so the order of the warnings does not depend on which task ends
    // first.
    ParallelFor(m_books.size(), [&](std::size_t i) { baked[i] = BookBaker::Bake(m_books[i], m_library); });

    for (std::size_t i = 0; i < m_books.size(); ++i) {
        m_resources.Put(baked[i].resources);
        m_served.Put(baked[i].served);
        // Books that play the same music each bring a bundle of that name; the first stays and the
        // others are dropped.
        for (Bundle& bundle : baked[i].bundles) m_bundles.try_emplace(bundle.name, std::move(bundle));
        m_warnings.insert(m_warnings.end(), baked[i].warnings.begin(), baked[i].warnings.end());
        // Built-in books stay out of the documents and the cover lists.
        if (m_books[i].IsBuiltIn()) continue;
        AddBookDocuments(m_books[i], m_documents);
        AddCovers(m_books[i], baked[i].served);
    }
}

void CatalogueBaker::AddCovers(const BookSource& book, const FileSet& served) {
    for (const CoverKind& kind : kCoverKinds) {
        const std::string picture = CoverFolder(book) + "/" + kind.picture;
        const auto file = served.find(picture + ".jpg");
        // A cover that was not baked gets no entry, so the list names only pictures that exist.
        if (file == served.end()) continue;
        // The picture cover comes by twice, and the second insert changes nothing.
        m_coverFiles.insert(*file);
        m_coverData[kind.list].push_back(
            {{"imageUrl", fmt::format("books/{}/{}", book.id, kind.askedAs)}, {"imageSprite", picture}});
    }
}

void CatalogueBaker::BakeRows(const json& catalogue) {
    json& shelves = m_documents["bookshelves"] = json::array();
    for (const json& shelf : catalogue.at("shelves")) {
        const std::size_t language = shelf.at("language");
        if (language >= kShelfListOfLanguage.size()) throw BakeError(m_content / kCatalogueFile, "unknown language");
        // The size before the push is the shelf's place in the list, 0 for the first.
        shelves.push_back(Row(shelf, shelves.size()));
        m_miscData[kShelfListOfLanguage[language]].push_back(shelf.at("id"));
    }

    json& libraries = m_documents["librarys"] = json::array();
    for (const json& library : catalogue.at("libraries")) libraries.push_back(Row(library, libraries.size()));

    const json banner = Row({{"id", ObjectId("banner")}, {"name", "Featured"}, {"books", catalogue.at("banner")}}, 0);
    m_documents["banners"].push_back(banner);
    // Taken from the finished row, where the folder names have become book ids.
    m_miscData["bookBannerID"] = banner.at("books");
}

void CatalogueBaker::BakeHashtags(const json& hashtags) {
    json table = json::array();
    for (const auto& [id, texts] : hashtags.items()) {
        table.push_back({{"id", id}, {"hashTag", texts}});
        m_documents["hashtags"].push_back({{"_id", id}, {"name", texts.at(0)}});
    }
    m_resources.Put("hashtags.json", table.dump());

    for (const BookSource& book : m_books) {
        for (const auto& id : book.hashtags) {
            if (hashtags.contains(id)) continue;
            m_warnings.push_back(fmt::format("{}: there is no hashtag \"{}\"", book.folder.string(), id));
        }
    }
}

void CatalogueBaker::BakePacks(const json& packs) {
    json storeCatalogue = json::object();
    for (const json& pack : packs) {
        const std::string name = pack.at("picture");
        FileSet picture = m_library.PackPicture(name, "packs/" + name);
        if (picture.empty()) {
            m_warnings.push_back(
                fmt::format("{}: there is no picture \"{}\"", (m_content / kPacksFile).string(), name));
        }
        m_miscFiles.merge(picture);

        json items = json::array();
        // A pack may hold either or both. One with 100 gems and 5 tickets gives type 0 with 100
        // and type 1 with 5, and its payout below is 100, since that counts gems alone.
        if (pack.contains("gems")) items.push_back({{"itemType", 0}, {"itemCount", pack["gems"].get<int>()}});
        if (pack.contains("tickets")) items.push_back({{"itemType", 1}, {"itemCount", pack["tickets"].get<int>()}});
        m_miscData["iAPList"].push_back({{"IAPName", pack.at("product").get<std::string>()},
                                         {"iapImage", "packs/" + name},
                                         {"IAPContent", items},
                                         {"IAPPrice_HKD", pack.at("hkd").get<double>()},
                                         {"IAPPrice_USD", pack.at("usd").get<double>()}});
        storeCatalogue[pack.at("product").get<std::string>()] = {
            {"title", pack.value("title", name)}, {"usd", pack.at("usd")}, {"payout", pack.value("gems", 0)}};
    }
    m_resources.Put("settings/StoreCatalogue.json", storeCatalogue.dump(2));
}

void CatalogueBaker::PublishBundles() {
    // This starts as null and becomes an object with the first entry. The two data bundles have a
    // key even when their data is empty, so there is always something to write.
    json catalogue;
    m_served.Put(DataBundle("BookCoverData", m_coverData, std::move(m_coverFiles)).Publish(catalogue));
    m_served.Put(DataBundle("MiscData", m_miscData, std::move(m_miscFiles)).Publish(catalogue));
    for (const auto& [name, bundle] : m_bundles) m_served.Put(bundle.Publish(catalogue));
    m_served.Put(kBundleCataloguePath, catalogue.dump());
}

json CatalogueBaker::Row(const json& row, std::size_t index) {
    return {{"_id", row.at("id")}, {"name", row.at("name")}, {"index", index}, {"books", BookIds(row.at("books"))},
            {"category", nullptr}, {"isShowing", true}};
}

// Looks the folder names up among the served books and gives their ids in the order asked. A name
// that is unknown, or that belongs to a built-in book, is warned of and left out, and the row
// keeps the rest.
json CatalogueBaker::BookIds(const json& folders) {
    json ids = json::array();
    for (const std::string folder : folders) {
        const auto book = std::find_if(m_books.begin(), m_books.end(), [&](const BookSource& candidate) {
            return candidate.folder.filename() == folder && !candidate.IsBuiltIn();
        });
        if (book != m_books.end()) {
            ids.push_back(book->id);
        } else {
            m_warnings.push_back(
                fmt::format("{}: there is no served book \"{}\"", (m_content / kCatalogueFile).string(), folder));
        }
    }
    return ids;
}

}  // namespace Tandrel::Bake
