#include <regex>

#include <gmock/gmock.h>

#include "drive/Commands.h"
#include "drive/SlowLink.h"
#include "engine/io/HttpClient.h"
#include "engine/runtime/Strings.h"
#include "play/Journey.h"
#include "support/LongRun.h"

namespace Tandrel {
namespace {

/// The game on the journey's phone, which reaches the server at that address. Replies arrive by the next frame, however
/// busy the machine is.
Journey::Game Launch(const Journey& journey, const std::string& server, bool checksStillFrames) {
    const auto driver = std::make_shared<Drive::Driver>(Drive::Driver::Options{
        .dataFolder = journey.phone.Path(), .server = server, .checksStillFrames = checksStillFrames});
    driver->aroundFrame = [](const auto& runFrame) {
        HttpClient::Current().Wait(std::chrono::seconds(30));
        runFrame();
    };
    return [driver](const std::string& command) { return Drive::Execute(*driver, command); };
}

Journey::Game Launch(const Journey& journey) {
    return Launch(journey, journey.server.Url(), true);
}

void ExpectEverythingToCountOnce(Journey& journey, int exchanges = 1) {
    ASSERT_NO_THROW(journey.Travel(Launch(journey)));
    // What is still owed is sent after the next login.
    journey.requests.Clear();
    Journey::ExpectEverythingCountedOnce(journey.Arrive(Launch(journey)), exchanges);
}

/// The requests of a journey on a good network, as patterns that fit any player.
std::vector<std::string> RequestsOfAJourney() {
    Journey journey;
    journey.Travel(Launch(journey));
    std::vector<std::string> patterns;
    for (const Server::Request& request : journey.requests.Requests()) {
        patterns.push_back(std::regex_replace(request.target, std::regex("^/users/\\w+/"), "/"));
    }
    return patterns;
}

/// What a whole journey leaves to the player in the next run: the wallet, and what was bought, unlocked and read.
nlohmann::json Outcome(Journey& journey, const std::string& server) {
    // The pictures are not what this is about, and checking them would double the time that it takes.
    journey.Travel(Launch(journey, server, false));
    const Journey::Game game = Launch(journey, server, false);
    const nlohmann::json state = journey.Arrive(game);
    nlohmann::json outcome = nlohmann::json::parse(game("prefs"))["prefs"];
    outcome.erase("PLAYER_ID");
    for (const char* amount : {"gems", "tickets", "coins"}) outcome[amount] = state[amount];
    return outcome;
}

TEST(SlowNetworkTest, AJourneyEndsAsItDoesOverLoopback) {
    Journey overLoopback;
    Journey overLink;
    const Drive::SlowLink link(overLink.server.Url());
    EXPECT_EQ(Outcome(overLink, link.Url()), Outcome(overLoopback, overLoopback.server.Url()));
}

/// The parameters are the fault, and how many of a call's three attempts it spoils.
class BadNetworkTest : public testing::TestWithParam<std::tuple<Fault, int>> {
protected:
    static void Spoil(Journey& journey, const std::string& pattern, int skip) {
        journey.requests.Fail(pattern, std::get<Fault>(GetParam()), {skip, std::get<int>(GetParam())});
    }
    /// An exchange whose every attempt is spoiled is tapped for again, and is seen through at the next login.
    static int ExchangesWhenSpoiling(const std::string& pattern) {
        return Contains(pattern, "coins?action=spend") && std::get<int>(GetParam()) == 3 ? 2 : 1;
    }
};

TEST_P(BadNetworkTest, EveryPaymentAndCreditFailsAndCountsOnce) {
    Journey journey;
    // The first spend of gems and of tickets cuts down the new guest's wallet.
    Spoil(journey, "tickets?action=spend", 1);
    Spoil(journey, "gems?action=spend", 1);
    Spoil(journey, "gems?action=spend", 2);
    for (const char* pattern : {"gems?action=add", "tickets?action=add", "coins?action=spend"})
        Spoil(journey, pattern, 0);
    ExpectEverythingToCountOnce(journey, ExchangesWhenSpoiling("coins?action=spend"));
}

TEST_P(BadNetworkTest, AnyOneRequestFailsAndThePlayerGoesOn) {
    if (!IsLongRun()) GTEST_SKIP() << "Set VELVETINE_LONG=1";
    const std::vector<std::string> patterns = RequestsOfAJourney();
    for (auto nth = patterns.begin(); nth != patterns.end(); ++nth) {
        SCOPED_TRACE(fmt::format("request {} of {}, {}", nth - patterns.begin() + 1, patterns.size(), *nth));
        Journey journey;
        Spoil(journey, *nth,
              std::count_if(patterns.begin(), nth, [&](auto& earlier) { return Contains(earlier, *nth); }));
        ExpectEverythingToCountOnce(journey, ExchangesWhenSpoiling(*nth));
    }
}

std::string NameOf(const testing::TestParamInfo<BadNetworkTest::ParamType>& info) {
    constexpr const char* kNames[] = {"Refuse", "ErrorPage", "LoseReply", "CutShort"};
    return fmt::format("{}{}", kNames[static_cast<int>(std::get<Fault>(info.param))], std::get<int>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Faults, BadNetworkTest,
                         testing::Combine(testing::Values(Fault::Refuse, Fault::ErrorPage, Fault::LoseReply,
                                                          Fault::CutShort),
                                          testing::ValuesIn(IsLongRun() ? std::vector{3, 1} : std::vector{3})),
                         NameOf);

}  // namespace
}  // namespace Tandrel
