/*
 * Launches the managers that fetch the game's data and the book covers, and checks books, faults
 * and lookups against what arrives. Launch shows the popup and its manager first, since failed
 * downloads have to end there; WaitUntilReady then steps until both managers have finished. A
 * restart within a test is followed by another Launch, which finds what the earlier one stored.
 */
#include "bake/Bundle.h"
#include "core/app/InternetManager.h"
#include "core/content/Book.h"
#include "core/files/BookCoverManager.h"
#include "core/files/MiscAssetsBundleManager.h"
#include "engine/graphics/Sprite.h"
#include "support/FixtureBook.h"
#include "support/ServerTest.h"

namespace Tandrel::Files {
namespace {

using App::InternetManager;

class LaunchBundleTest : public ServerTest {
protected:
    void Launch() {
        m_popup = Show(R"(<Object name="Internet">
                            <Component type="InternetManager"/>
                            <Object name="canvas_NoInternetPopup"><Object name="noInternetPopupWindow"/></Object>
                          </Object>)")
                      ->Find("noInternetPopupWindow");
        InternetManager::instance->CheckInternetConnection(false);
        Place<MiscAssetsBundleManager>()->StartDownload();
        Place<BookCoverManager>()->StartDownload();
    }

    void WaitUntilReady() {
        StepUntil(
            [] { return MiscAssetsBundleManager::instance->isDataReady && BookCoverManager::instance->isLoadDone; });
    }

    Ref<Object> m_popup;
};

TEST_F(LaunchBundleTest, ABookGetsItsCoversFromTheBundleWhichASecondLaunchHasAlready) {
    Launch();
    WaitUntilReady();
    Restart();
    Launch();
    WaitUntilReady();
    // The count spans both launches, so the second one asked for no bundle again.
    EXPECT_EQ(m_requests.Count(".bundle"), 2);

    Content::Book book;
    book._id = MiscAssetsBundleManager::instance->miscData->ReadBookBannerIDList().at(0);
    book.title = "Gales";
    book.coverUrl = book.scoverUrl = book.lcoverUrl = "any link";
    // A blank link means that the book has no such cover. The other links need only be there: "any
    // link" could not be fetched, yet those covers come.
    book.bcoverUrl = " ";
    Await(
        WhenAll<void>({book.GetBookCover(), book.GetBookSmallCover(), book.GetLibraryCover(), book.GetBannerCover()}));
    ASSERT_TRUE(book.cover && book.scover && book.lcover);
    EXPECT_EQ(book.cover->Size().x, 2 * book.scover->Size().x);
    EXPECT_FALSE(book.bcover);
    EXPECT_TRUE(WasLogged("Book \"Gales\" has no banner cover url."));

    // The cover loaded above is still set here, so the failed lookup has to empty it.
    book._id = "unknown";
    Await(book.GetBookCover());
    EXPECT_FALSE(book.cover);
    EXPECT_TRUE(WasLogged("BookCoverManager does not have sprite: books/unknown/bookcover.png"));
}

TEST_F(LaunchBundleTest, EveryWayOfFailingEndsInThePopupAndRetryGoesOn) {
    const auto retryOnceOffered = [&] {
        StepUntil([&] { return m_popup->IsActive(); });
        EXPECT_FALSE(MiscAssetsBundleManager::instance->isDataReady);
        InternetManager::instance->ButtonRetry();
    };
    // Three faults, one for each attempt: no network, then a refused catalogue, then a bundle cut
    // short. The network is back right after Launch, so the first attempt alone runs into its
    // absence.
    Application::SetNetworkReachable(false);
    m_requests.Fail("catalogue.json", Fault::Refuse, {.count = 1});
    m_requests.Fail("MiscData", Fault::CutShort, {.count = 1});
    Launch();
    Application::SetNetworkReachable(true);
    for (int failure = 0; failure < 3; ++failure) retryOnceOffered();
    WaitUntilReady();
    EXPECT_FALSE(m_popup->IsActive());

    // This bundle is in the cache by now, but a changed one under the same name is fetched all the
    // same, and its unreadable data has to lead to the popup too.
    Publish(m_server, Bake::Bundle{"global-MiscData", {"MiscData"}, {{"MiscData.json", "not JSON"}}});
    Restart();
    Launch();
    retryOnceOffered();
    EXPECT_TRUE(WasLogged("misc data load error: MiscData.json"));
}

TEST_F(LaunchBundleTest, TheDataBundleAnswersFromItsFirstMatch) {
    // Two entries share the name "pack", with the prices 1.5 and 9, so the answer tells which of
    // them was taken. 1.5 is exact as a float and can be compared for equality.
    Publish(m_server, Bake::Bundle{"global-MiscData", {"MiscData"}, {{"MiscData.json", R"({
        "iAPList": [{"IAPName": "pack", "IAPPrice_USD": 1.5, "IAPContent": [{"itemType": 1, "itemCount": 4}]},
                    {"IAPName": "pack", "IAPPrice_USD": 9}],
        "bookshelfID_Por1": ["shelf"]})"}}});
    Launch();
    WaitUntilReady();

    const MiscData& data = *MiscAssetsBundleManager::instance->miscData;
    EXPECT_EQ(data.ReadIAPPriceUSD("pack"), 1.5f);
    EXPECT_EQ(data.ReadIAPContent("pack").at(0).itemType, MiscData::ItemType::ticket);
    EXPECT_TRUE(data.ReadIAPContent("PACK").empty());
    EXPECT_TRUE(data.ReadBookshelfIncludeInGame("shelf"));
    // The shelf stands in a single list, whose name ends in 1, so of the numbers from -1 to 3 just
    // 1 may match.
    for (int language = -1; language <= 3; ++language) {
        EXPECT_EQ(data.ReadBookshelfMatchLanguage("shelf", language), language == 1);
    }
}

}  // namespace
}  // namespace Tandrel::Files
