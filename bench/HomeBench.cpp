/*
 * Measures the home screen with 400 books: once for its whole load, and once for the frames of a
 * scroll through it. FullShelves drives the game to its start screen, fills the driver's server
 * with shelves and swaps in asset data that lists their ids. That has to happen before LoadHome,
 * and the scroll needs LoadHome and then CloseFirstPlayPanel before its first measured frame.
 */
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "core/account/AccountHandler.h"
#include "core/app/SceneController.h"
#include "core/app/ScreenIndex.h"
#include "core/files/BookCoverManager.h"
#include "core/files/MiscAssetsBundleManager.h"
#include "drive/Driver.h"
#include "drive/TemporaryFolder.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/Drawable.h"
#include "engine/runtime/Screens.h"
#include "engine/ui/ScrollView.h"
#include "library/UIMainScreen.h"
#include "server/LocalServer.h"
#include "server/ServedContent.h"

namespace Tandrel {
namespace {

constexpr int kShelves = 20;
constexpr int kBooksPerShelf = 20;
constexpr int kServedBooks = 9;
constexpr int kFramesPerSweep = 600;

/// The game on its start screen, logged in, with a server that has 20 shelves of 20 books.
class FullShelves {
public:
    FullShelves() {
        while (!IsReady()) {
            m_driver.Step();
            for (const char* answer : {"consentAccept", "languageConfirm"}) {
                if (m_driver.FindTappable(answer)) m_driver.Tap(answer);
            }
        }
        // Only the banner id is carried over, so the list holds just the new shelves. This waits
        // for IsReady because the loaded miscData is read here and then replaced as a whole.
        const auto data = std::make_shared<Files::MiscData>();
        data->bookBannerID = Files::MiscAssetsBundleManager::instance->miscData->bookBannerID;
        for (int shelf = 0; shelf < kShelves; ++shelf) data->bookshelfID_Eng0.push_back(PutShelf(shelf));
        Files::MiscAssetsBundleManager::instance->miscData = data;
    }

    void LoadHome() {
        Screens::Load(App::kHomeScreen);
        // Stepping before isLoading is read keeps a load that begins with the next frame from
        // passing for a finished one.
        do {
            m_driver.Step();
        } while (App::SceneController::instance->isLoading);
        Drawable::DrawAll(m_list);
    }

    void CloseFirstPlayPanel() {
        while (!m_driver.FindTappable("m_offlineBookBtn3")) m_driver.Step();
        m_driver.Tap("m_offlineBookBtn3");
    }

    void RunFrame() {
        m_driver.Step();
        Drawable::DrawAll(m_list);
    }

private:
    bool IsReady() const {
        return m_driver.FindTappable("startButton") && Files::MiscAssetsBundleManager::instance->isDataReady &&
               Files::BookCoverManager::instance->isLoadDone && Account::AccountHandler::Instance()->user;
    }

    std::string PutShelf(int index) {
        std::vector<std::string> books;
        // The ids wrap round the nine served books: shelf 8 starts with 9, 1, 2. So each shelf
        // repeats books, and the 400 entries name only nine different ones.
        for (int i = 0; i < kBooksPerShelf; ++i)
            books.push_back(fmt::format("6761a{:019}", (index + i) % kServedBooks + 1));
        const std::string id = fmt::format("6761e{:019}", index);
        m_driver.LocalServer()->Content().PutDocument(
            "bookshelves", {{"_id", id}, {"index", index}, {"name", fmt::format("Shelf {}", index)}, {"books", books}});
        return id;
    }

    // Declared before the driver, which is built from its path and is destroyed before the folder.
    TemporaryFolder m_folder;
    Drive::Driver m_driver{{.dataFolder = m_folder.Path()}};
    DrawList m_list;
};

/// From the screen's load, so it includes the 400 requests and is more than what follows the last reply.
void BuildHomeOf400Books(benchmark::State& state) {
    FullShelves game;
    for (auto _ : state) game.LoadHome();
}
BENCHMARK(BuildHomeOf400Books)->Unit(benchmark::kMillisecond)->Iterations(1);

void ScrollHomeOf400BooksOneFrame(benchmark::State& state) {
    FullShelves game;
    game.LoadHome();
    game.CloseFirstPlayPanel();
    const auto page = Library::UIMainScreen::instance->Owner().Find("m_homePage")->GetComponentInChildren<ScrollView>();
    int frame = 0;
    for (auto _ : state) {
        // Falls from 1 by 1/600 a frame: frame 300 gives 0.5 and the last one, 599, about 0.002.
        // The fixed iteration count keeps it above 0.
        page->SetVerticalNormalizedPosition(1 - static_cast<float>(frame++) / kFramesPerSweep);
        game.RunFrame();
    }
}
BENCHMARK(ScrollHomeOf400BooksOneFrame)->Unit(benchmark::kMillisecond)->Iterations(kFramesPerSweep);

}  // namespace
}  // namespace Tandrel
