/*
 * Downloads chapters' files from a test server and checks which bundles stay in the cache as books
 * come and go. The fixture publishes two bundles for each of three books and one that they share,
 * and StartChapter takes a book through recording, downloading, saving and clearing, in that
 * order. The outcome is read from the cache folder and from Preferences. Launch has to run again
 * after a restart, before the next chapter starts.
 */
#include "bake/Bundle.h"
#include "core/app/SceneController.h"
#include "core/files/AddressDeleteManager.h"
#include "core/files/FileSystem.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Template.h"
#include "support/FixtureBook.h"
#include "support/ServerTest.h"

namespace Tandrel::Files {
namespace {

using testing::ElementsAre;

class DownloadAssetsTest : public ServerTest {
protected:
    DownloadAssetsTest() {
        for (const std::string book : {"A", "B", "C"}) {
            Publish(m_server, Bake::Bundle{book + "-cast", {book + "/Ann", book + "/Bo"}, {{book + "/Ann.png", "."}}});
            Publish(m_server, Bake::Bundle{book + "-scenery", {book + "/cafe"}, {{book + "/cafe.png", "."}}});
        }
        Publish(m_server, Bake::Bundle{"global-tune", {"tune"}, {{"tune.ogg", "."}}});
        Launch();
    }

    void Launch() {
        Template::Load("templates/LoadingScreen").Instantiate();
        Place<AddressDeleteManager>();
        Await(AssetDelivery::Initialize());
    }

    // The records stay in a member so that a test can see afterwards which key each of them ended
    // up with.
    Task<> Download(const std::vector<std::string>& keys) {
        m_records.clear();
        for (const std::string& key : keys) m_records.push_back(std::make_shared<AssetRecord>(AssetRecord{"", key}));
        return FileSystem::Instance()->DownloadAssets(m_records, keys);
    }

    void StartChapter(const std::string& book) {
        AddressDeleteManager& records = *AddressDeleteManager::instance;
        records.InitNowAddressRecordData(book, 1);
        records.AddNewAddressBookStore();
        Await(Download({book + "/Ann", book + "/Bo", book + "/cafe", "tune"}));
        records.SaveAddressRecordData();
        records.ClearOldAddressRecordData();
    }

    // Cuts each file name at its first underscore, which leaves the bundle's name, as in "A-cast";
    // a bundle's own name must therefore hold no underscore.
    static std::vector<std::string> CachedBundles() {
        std::vector<std::string> names;
        for (const std::string file : Bake::ListFiles(AssetDelivery::CacheFolder())) {
            names.push_back(file.substr(0, file.find('_')));
        }
        return names;
    }

    static bool IsLoading() { return App::SceneController::instance->GetLoadingState(); }

    std::vector<std::shared_ptr<AssetRecord>> m_records;
};

TEST_F(DownloadAssetsTest, TheThirdBookClearsAwayTheOldestBooksFilesAndNoOthers) {
    StartChapter("A");
    StartChapter("B");
    Restart();
    Launch();
    StartChapter("C");
    EXPECT_THAT(CachedBundles(), ElementsAre("B-cast", "B-scenery", "C-cast", "C-scenery", "global-tune"));
    EXPECT_EQ(Preferences::GetString("AddressRecord_BookCount"), "B:C");
    EXPECT_EQ(Preferences::GetString("AddressRecord_A", "missing"), "");

    StartChapter("B");
    EXPECT_EQ(Preferences::GetString("AddressRecord_BookCount"), "C:B");
    // C is the book that drops out when A comes in, but its record is now nothing but a separator,
    // so its bundles stay: three books with two each and the tune make 7.
    Preferences::SetString("AddressRecord_C", ":");
    StartChapter("A");
    EXPECT_EQ(CachedBundles().size(), 7) << "an empty fragment deletes nothing";
}

TEST_F(DownloadAssetsTest, KeysAreWalkedUpToOutWithOneJobForEachBundle) {
    // Holding this bundle keeps the call unfinished, so that the loading state and the open jobs
    // can be seen. Ann and Bo share it and A/tune ends at the shared tune, which makes 2 jobs;
    // A/cafe comes after "out" and gets none.
    m_requests.Hold("A-cast");
    const Task<> download = Download({"A/Ann", "A/Bo", "A/tune", "A/nothing", "stops", "out", "A/cafe"});
    Step(3);
    EXPECT_TRUE(IsLoading());
    EXPECT_FALSE(download.IsDone());
    EXPECT_EQ(FileSystem::Instance()->handlesName.size(), 2);

    m_requests.Clear();
    Await(download);
    Step();
    EXPECT_FALSE(IsLoading());
    EXPECT_THAT(CachedBundles(), ElementsAre("A-cast", "global-tune"));
    EXPECT_EQ(m_records[2]->assetKey, "tune");
    EXPECT_EQ(m_records[4]->assetKey, "");
    EXPECT_TRUE(WasLogged("globalKey stops Error: "));
    EXPECT_TRUE(Download({"A/Bo"}).IsDone());
}

TEST_F(DownloadAssetsTest, AFailedDownloadClosesItsJobFailsTheCallAndIsFollowedAnew) {
    // The fault strikes once, so the second call shows that a failed job does not stand in the way
    // of a new one.
    m_requests.Fail("A-cast", Fault::CutShort, {.count = 1});
    EXPECT_THROW(Await(Download({"A/Ann", "A/cafe"})), std::runtime_error);
    Step();
    EXPECT_FALSE(IsLoading());

    Await(Download({"A/Ann", "A/cafe"}));
    EXPECT_THAT(CachedBundles(), ElementsAre("A-cast", "A-scenery"));
}

}  // namespace
}  // namespace Tandrel::Files
