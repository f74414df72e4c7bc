/*
 * Checks which events the analytics managers hand to their services, under which names and in
 * which order. The managers are called directly, the game is stepped so that queued events go out,
 * and TakeEvents then yields what was sent and empties the list. Tests therefore empty it once
 * before the part that they examine.
 */
#include <nlohmann/json.hpp>

#include "core/account/LaunchLogin.h"
#include "shop/analytics/Adjust_Manager.h"
#include "shop/analytics/EventAnalyticsManager.h"
#include "shop/analytics/FacebookAnalyticsManager.h"
#include "shop/analytics/FirebaseManager.h"
#include "support/GameTest.h"
#include "support/Interceptor.h"

namespace Tandrel::Analytics {
namespace {

using nlohmann::json;
using testing::ElementsAre;

class Reporting : public GameTest {
protected:
    // Gets past the launch: ten steps after the user id is set let the remaining events out, and
    // taking them leaves a test with its own.
    void Settle() {
        StepUntil([this] { return WasLogged("user id set"); }, "analytics");
        Step(10);
        Game().TakeEvents();
    }
};

TEST_F(Reporting, EarlyEventsAreHeldUntilThereIsAPlayer) {
    Interceptor requests(*Game().LocalServer());
    // Without a login there is no player, so the user id cannot be set yet.
    requests.Fail("action=login", Fault::Refuse);
    Step();
    // False means that the event was not sent now; it is kept, and turns up as the last one below.
    EXPECT_FALSE(FirebaseManager::instance->LogEvent("early", {{"value", 2.0}}));
    FirebaseManager::instance->SetUserProperty("mood", "first");
    FirebaseManager::instance->SetUserProperty("mood", "last");
    StepUntil([] { return FirebaseManager::instance->IsInitialized(); }, "analytics");
    StepSeconds(1);
    Game().TakeEvents();

    EXPECT_TRUE(FirebaseManager::instance->LogEvent("late"));
    requests.Clear();
    Account::LaunchLogin::Run();
    StepSeconds(1);
    const std::vector<json> events = Game().TakeEvents();
    // The player's id goes first, then the property with its last value alone, then the held
    // event. "late" precedes them because it was logged after initialization and did not wait.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0]["name"], "late");
    EXPECT_EQ(events[1]["name"], "SetUserId");
    EXPECT_EQ(events[2]["data"], (json{{"mood", "last"}}));
    EXPECT_EQ(events[3]["data"], (json{{"value", 2.0}}));
}

TEST_F(Reporting, NamesAndTokensAreThoseThatTheServicesExpect) {
    Settle();
    FacebookAnalyticsManager::instance->StartBookChapter("Mr. O'Hara", 3);
    Adjust_Manager::instance->IAP_Products(2, "ticket2.iap");
    Adjust_Manager::instance->IAP_Products(2, "monthly3.iap");
    FacebookAnalyticsManager::instance->IAP_Products(2, "diamond1.iap");
    EventAnalyticsManager::instance->PickChoice("Book", 1, "kiss", "2", 15);
    EventAnalyticsManager::instance->OverrideSendata(false);
    EventAnalyticsManager::instance->GameStartClick();
    Step(2);

    const std::vector<json> events = Game().TakeEvents();
    // The chapter start is called first but sent last, only one of the two attribution purchases
    // yields an event, and the click after OverrideSendata(false) yields none.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0],
              json::parse(R"({"service":"attribution","name":"zqa009","data":{"revenue":2.0,"currency":"USD"}})"));
    EXPECT_EQ(events[1]["data"]["parameters"]["FB_Purchase_diamond1_iap"], "FB_Purchase_diamond1_iap");
    EXPECT_EQ(events[2]["name"], "Book Chapter 1 Choices");
    EXPECT_EQ(events[2]["data"]["kiss"], "Choice: 2 , cost: 15");
    EXPECT_EQ(events[3]["name"], "Mr OHara Chapter 3 Start");
}

TEST_F(Reporting, AnEngagedPlayerIsReportedOncePerInstall) {
    const auto engage = [this] {
        Adjust_Manager::instance->EngagedUser();
        FacebookAnalyticsManager::instance->EngagedUser();
        Step(2);
        return TakeEventNames();
    };
    Settle();
    EXPECT_THAT(engage(), ElementsAre("attribution zqa008", "facebook Engaged_User"));
    // The mark that the player was reported must outlive the run, so the same calls now send
    // nothing.
    Restart();
    StepSeconds(2);
    Game().TakeEvents();
    EXPECT_THAT(engage(), ElementsAre());
}

}  // namespace
}  // namespace Tandrel::Analytics
