/*
 * Bakes small content folders from end to end and compares the files that come out. A test writes
 * its books, art and sound below a temporary folder, then BakeAll runs the resource baker and the
 * catalogue baker over them and hands back the warnings. The results are read from the resources
 * and served folders, where Bundles parses the catalogue of bundles.
 */
#include <gmock/gmock.h>

#include "bake/AssetLibrary.h"
#include "bake/CatalogueBaker.h"
#include "bake/OutputFolder.h"
#include "bake/ResourceBaker.h"
#include "support/TemporaryFolder.h"

namespace Tandrel::Bake {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

constexpr auto kBookId = "6761a0000000000000000001";
constexpr auto kDrawing = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"/>)";

class BakeTest : public testing::Test {
protected:
    // The catalogue baker reads these two files in each bake, so a test without packs needs them
    // too.
    void SetUp() override {
        Write("shop/packs.json", "[]");
        Write("server/remote-config.json", "{}");
    }

    void Write(const fs::path& path, std::string_view bytes) const { WriteFile(m_content / path, bytes); }

    // Both drawings are present so that the book itself causes no cover warnings. The id also
    // decides the kind of book: Offline1 is built in, while kBookId is served.
    void WriteBook(const std::string& id, std::string_view script) const {
        const fs::path folder = fs::path("books") / id;
        Write(folder / "book.json", R"({"id": ")" + id + R"(", "title": "T", "desc": "D", "author": "A", "cast": {},
              "category": "C", "hashtags": [], "chapters": [{"title": "One", "desc": "First"}]})");
        Write(folder / "1.json", script);
        Write(folder / "cover.svg", kDrawing);
        Write(folder / "banner.svg", kDrawing);
    }

    std::vector<std::string> BakeAll() const {
        const SvgRenderer renderer(m_folder.Path() / "cache");
        const AssetLibrary library(m_content, renderer);
        OutputFolder resources(m_resources), served(m_served);
        ResourceBaker(m_content, renderer, resources).Bake();
        auto warnings = CatalogueBaker(m_content, library, resources, served).Bake();
        // Both bakers write to resources, so stale files are removed only after the two are done.
        resources.RemoveStale();
        served.RemoveStale();
        return warnings;
    }

    nlohmann::json Bundles() const { return nlohmann::json::parse(ReadFile(m_served / kBundleCataloguePath)); }

    // Declared first, because the paths below are initialised from it.
    TemporaryFolder m_folder;
    fs::path m_content = m_folder.Path() / "content";
    fs::path m_resources = m_folder.Path() / "resources";
    fs::path m_served = m_folder.Path() / "served";
};

TEST_F(BakeTest, ABookTakesAlongExactlyWhatItNames) {
    constexpr auto kScript = R"([
        {"Type": "command", "Actor": "@BG", "Line": "fades in to cafe"},
        {"Type": "command", "Actor": "@bg", "Line": "fades out"},
        {"Type": "command", "Actor": "@req", "Line": "fades in locket"},
        {"Type": "command", "Actor": "@bgm", "Line": "plays waltz"},
        {"Type": "command", "Actor": "@bgm", "Line": "stops"}])";
    WriteBook(kBookId, kScript);
    WriteBook("Offline1", kScript);
    Write("art/backgrounds/cafe.svg", kDrawing);
    Write("art/backgrounds/unused.svg", kDrawing);
    Write("audio/music/waltz.ogg", "music");

    // Each book warns for itself, hence two warnings for one missing prop.
    EXPECT_THAT(BakeAll(), ElementsAre(HasSubstr("no prop \"locket\""), HasSubstr("no prop \"locket\"")));
    // The served book's cafe is inside its scenery bundle, and no script names the unused drawing.
    EXPECT_THAT(ListFiles(m_resources / "Bg"), ElementsAre("Offline1/cafe.jpg"));
    const std::string book = kBookId;
    // The served book's cast bundle has no keys and so is not entered, and the built-in book's
    // pictures are plain resources.
    EXPECT_EQ(Bundles()["keys"], nlohmann::json({{book + "/cafe", book + "-scenery"},
                                                 {"waltz", "global-waltz"},
                                                 {"MiscData", "global-MiscData"},
                                                 {"BookCoverData", "global-BookCoverData"}}));
}

TEST_F(BakeTest, ASecondBakeKeepsHashesAndRemovesWhatLostItsSource) {
    WriteBook(kBookId, "[]");
    Write("art/ui/icons/gem.svg", kDrawing);
    Write("translations/a.csv", "Key,English\nA,a");
    Write("translations/b.csv", "Key,English\nB,b\n");
    BakeAll();
    const auto bundles = Bundles();
    ASSERT_TRUE(fs::exists(m_resources / "ui/icons/gem.png"));

    // The covers lie in the book's own folder, so losing the art changes no bundle.
    fs::remove_all(m_content / "art");
    BakeAll();
    EXPECT_EQ(Bundles(), bundles);
    EXPECT_FALSE(fs::exists(m_resources / "ui"));
    // Although a.csv ends without a line break, its last row and the first row of b.csv stay
    // apart, and the header stands only once.
    EXPECT_EQ(ReadFile(m_resources / "translations.csv"), "Key,English\nA,a\nB,b\n");
}

TEST_F(BakeTest, AFaultNamesItsFile) {
    WriteBook("Offline1", "[]");
    for (const auto* file : {"art/ui/gem.svg", "books/Offline1/1.json", "books/Offline1/book.json"}) {
        // The first file does not exist yet, so a valid drawing takes its place afterwards. Each
        // file is mended before the next is broken, which leaves one fault at a time.
        const std::string sound = fs::exists(m_content / file) ? ReadFile(m_content / file) : kDrawing;
        Write(file, "{}");
        EXPECT_THAT([&] { BakeAll(); }, ThrowsMessage<BakeError>(HasSubstr(file)));
        Write(file, sound);
    }
}

}  // namespace
}  // namespace Tandrel::Bake
