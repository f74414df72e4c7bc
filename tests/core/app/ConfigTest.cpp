/*
 * Checks which settings file Config takes and when its cache purge runs. Both tests work in
 * temporary folders, and the second moves the clock by hand, so no real time has to pass.
 */
#include "core/app/Config.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/runtime/Clock.h"
#include "support/EngineTest.h"

namespace Tandrel::App {
namespace {

using ConfigTest = EngineTest;

TEST_F(ConfigTest, TheFirstOneInUseIsTakenAndAMissIsNotRemembered) {
    const TemporaryFolder resources;
    Resources::SetFolder(resources.Path());
    EXPECT_EQ(Config::ServerUrl(), "");
    EXPECT_TRUE(WasLogged("No game config is in use."));

    // Both files are in use and Dev is taken. The miss above must not have been kept, or the
    // address would stay empty.
    Files::WriteWhole(resources.Path() / "settings/Config - Dev.json", R"({"inUse": true, "api": {"url": "dev"}})");
    Files::WriteWhole(resources.Path() / "settings/Config - Local.json", R"({"inUse": true, "api": {"url": "local"}})");
    EXPECT_EQ(Config::ServerUrl(), "dev");
}

TEST_F(ConfigTest, ThePurgeRunsOnceADayAndOnlyBelowTheDataFolder) {
    const TemporaryFolder outside;
    const auto script = m_dataFolder.Path() / "books/b/1.json";
    const auto neighbour = m_dataFolder.Path() / "kept/file";
    // This file lies in the data folder but outside "books", so it would be lost if "", "." or
    // "books/.." were purged.
    Files::WriteWhole(neighbour, "kept");
    const Config::Cache cache{.folders = {"", ".", "books/..", "../" + outside.Path().filename().string(),
                                          outside.Path(), "missing", "books"}};

    Clock::SetNow(Clock::Now());
    // The first run is due, a second at the same moment is not. It is due again 25 hours later,
    // and also after the clock goes back 50 hours, so a stored time in the future cannot block it.
    for (const auto& [hoursLater, isDue] : {std::pair(0, true), {0, false}, {25, true}, {-50, true}}) {
        Files::WriteWhole(script, "[]");
        Clock::SetNow(Clock::Now() + std::chrono::hours(hoursLater));
        EXPECT_EQ(cache.ClearCahceIfExpired(), isDue);
        EXPECT_EQ(std::filesystem::exists(script), !isDue);
    }
    EXPECT_TRUE(std::filesystem::exists(neighbour));
    EXPECT_TRUE(std::filesystem::exists(outside.Path()));
}

}  // namespace
}  // namespace Tandrel::App
