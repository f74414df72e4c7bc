/*
 * Publishes small bundles of text notes to a test server and loads them by key, to follow a bundle
 * from the catalogue through its download into the cache folder. The tests count, break or replace
 * the server's replies through m_requests, then judge by the loaded text, the cached files and the
 * log. Restart begins a new run over the same cache folder, so what loads after it shows what the
 * disk kept.
 */
#include <nlohmann/json.hpp>

#include "bake/Bundle.h"
#include "engine/io/AssetDelivery.h"
#include "engine/io/Files.h"
#include "server/ServedContent.h"
#include "support/FixtureBook.h"
#include "support/ServerTest.h"

namespace Tandrel::AssetDelivery {
namespace {

struct Note {
    static std::shared_ptr<const Note> Load(const AssetSourcePtr& source, std::string_view path) {
        const auto text = source->Read(std::string(path) + ".json");
        return text ? std::make_shared<Note>(Note{*text}) : nullptr;
    }

    std::string text;
};

class AssetDeliveryTest : public ServerTest {
protected:
    AssetDeliveryTest() { PublishNotes("first"); }

    void PublishNotes(const std::string& text, const std::string& otherFile = "b.json") {
        // Note::Load adds .json to the path it is given, so key b finds its text only while
        // otherFile is b.json.
        Publish(m_server, Bake::Bundle{"notes", {"a", "b"}, {{"a.json", text}, {otherFile, "other"}}});
    }

    std::string LoadNote(const std::string& key = "a") {
        const auto note = Await(Load<Note>(key));
        return note ? note->text : "nothing";
    }

    static std::vector<std::filesystem::path> Cached() { return Bake::ListFiles(CacheFolder()); }
};

TEST_F(AssetDeliveryTest, KeysOfOneBundleShareOneDownloadWhichLaterRunsFindWithoutTheServer) {
    const auto size = Await(GetDownloadSize({"a", "b", "unknown"}));
    EXPECT_NE(DownloadDependencies("unknown")->error, "");
    // Nobody waits for this download itself: loading b finishes it, because both keys lie in one
    // bundle.
    const DownloadPtr download = DownloadDependencies("a");
    EXPECT_EQ(LoadNote("b"), "other");
    EXPECT_TRUE(download->IsDone());
    EXPECT_EQ(m_requests.Count("/bundles/notes_"), 1);
    // The size covers the shared bundle once for a and b and nothing for the unknown key, so it
    // equals the one cached file.
    EXPECT_EQ(size, std::filesystem::file_size(CacheFolder() / Cached().at(0)));

    Restart();
    // Every request path holds a slash, so from here on the answers must come from the cache.
    m_requests.Fail("/", Fault::ErrorPage);
    EXPECT_EQ(Await(GetDownloadSize({"a"})), 0);
    EXPECT_EQ(LoadNote(), "first");
    EXPECT_EQ(LoadNote("unknown"), "nothing");
}

TEST_F(AssetDeliveryTest, AChangedOrDamagedBundleIsFetchedAgain) {
    EXPECT_EQ(LoadNote(), "first");
    PublishNotes("second");
    Restart();
    EXPECT_EQ(LoadNote(), "second");
    ASSERT_EQ(Cached().size(), 1);

    const auto file = CacheFolder() / Cached()[0];
    // The damage keeps the file's length, so comparing sizes alone would not find it.
    Files::WriteWhole(file, std::string(std::filesystem::file_size(file), 'x'));
    Restart();
    EXPECT_EQ(LoadNote(), "second");
}

TEST_F(AssetDeliveryTest, OnlyAVerifiedBundleEntersTheCache) {
    const auto size = Await(GetDownloadSize({"a"}));
    // One fault per attempt: a reply cut short, one of the right length with wrong bytes, and one
    // that is a byte too long.
    m_requests.Fail(".bundle", Fault::CutShort, {.count = 1});
    m_requests.Answer(".bundle", {.body = std::string(size, 'x')}, {.count = 1});
    m_requests.Answer(".bundle", {.body = std::string(size + 1, 'x')}, {.count = 1});
    for (int attempt = 0; attempt < 3; ++attempt) EXPECT_EQ(LoadNote(), "nothing");

    // After a failure, the next size query asks whether the bundle was replaced.
    PublishNotes("hostile", "../../outside.json");
    Await(GetDownloadSize({"a"}));
    EXPECT_EQ(LoadNote(), "nothing");
    EXPECT_TRUE(WasLogged("a name in it leaves its folder"));
    EXPECT_THAT(Cached(), testing::IsEmpty());
}

TEST_F(AssetDeliveryTest, ACatalogueCannotNameAFileOutsideTheCache) {
    m_server.Content().PutFile(Bake::kBundleCataloguePath, "{}");
    EXPECT_THROW(Await(GetDownloadSize({"a"})), std::runtime_error);

    nlohmann::json catalogue;
    Bake::Bundle{"../../outside", {"a"}, {{"a.json", "hostile"}}}.Publish(catalogue);
    m_server.Content().PutFile(Bake::kBundleCataloguePath, catalogue.dump());
    EXPECT_EQ(LoadNote(), "nothing");
    EXPECT_TRUE(WasLogged("Refused the catalogue's bundle"));
    // The name is refused before any download starts, so not even a request goes out.
    EXPECT_EQ(m_requests.Count(".bundle"), 0);
}

}  // namespace
}  // namespace Tandrel::AssetDelivery
