#include "play/Journey.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/app/ScreenIndex.h"
#include "engine/io/Files.h"
#include "server/ServedContent.h"
#include "support/ChapterTest.h"

namespace Tandrel {
namespace {

const std::string kBook = "6761a0000000000000000001";
constexpr int kPatientTries = 150;

constexpr std::string_view kScript = R"(
    Narrator | What now?!CHOICE!
    @choice  | creates knock {} Knock
    @choice  | shows
    @Choice  | knock
    @clothes | creates gala /Gown 4 {} Gown&Grand.
    @clothes | shows
    @Clothes | gala
    Narrator | The end.
    @story   | ends
)";

constexpr const char* kInTheWay[] = {"consentAccept", "languageConfirm", "InternetManager.ButtonRetry",
                                     "startButton",   "noticeOkBtn",     "closeOfferBtn",
                                     "closeGemsBtn",  "retryStartBtn",   "m_offlineBookBtn3"};

}  // namespace

Journey::Journey() : server({serverFolder.Path()}), requests(server) {
    const std::filesystem::path served = Files::ProgramFolder() / "served";
    for (const auto& file : std::filesystem::recursive_directory_iterator(served / "scripts")) {
        if (!file.is_regular_file()) continue;
        server.Content().PutFile(file.path().lexically_relative(served),
                                 ScriptJson(fmt::format(kScript, kChoiceCost, kStyleCost)));
    }
}

void Journey::Travel(const Game& game) {
    m_game = &game;
    TapUntil([&] { return Has(kBook + "/SkinChoice_gala_4"); }, {"buyBtn", "nextPlotBtn", "playButton", kBook});
    TapUntil([&] { return Ask("state")["screen"] == App::kHomeScreen; }, {"backToHomeBtn", "settingsBtn"});
    TapUntil([&] { return Has("WelcomPackPurchased"); }, {"purchaseConfirm", "welcomePackObj", "m_gemBtn"});
    const auto hasExchanged = [&] {
        const nlohmann::json coins = Ask("state")["coins"];
        return coins.is_number() && coins < 120;
    };
    TapUntil(hasExchanged, {"exchangeSingleBtn", "shopCoinBtn", "m_coinBtn"});
}

nlohmann::json Journey::Arrive(const Game& game) {
    m_game = &game;
    const auto isThere = [&] {
        const nlohmann::json state = Ask("state");
        return state["screen"] == App::kHomeScreen && state["loading"] == false && !state["user"].is_null();
    };
    TapUntil(isThere, {});
    return Ask("state");
}

void Journey::ExpectEverythingCountedOnce(const nlohmann::json& state, int exchanges) {
    // A new guest's wallet is cut down to 80 gems and 6 tickets, late if need be, and the welcome pack holds 150 gems
    // and 10 tickets.
    EXPECT_EQ(state["gems"], 80 + 150 + exchanges - kChoiceCost - kStyleCost);
    EXPECT_EQ(state["tickets"], 6 + 10 - 1);
    EXPECT_EQ(state["coins"], 120 - exchanges * 40);
}

nlohmann::json Journey::Ask(const std::string& command) {
    return nlohmann::json::parse((*m_game)(command));
}

bool Journey::Has(const std::string& preference) {
    const nlohmann::json stored = Ask("prefs")["prefs"];
    return stored.contains(preference) && stored[preference] != 0;
}

void Journey::TapUntil(const std::function<bool()>& condition, const std::vector<std::string>& targets) {
    const auto tap = [this](const std::string& target) { return Ask("tap " + target)["ok"] == true; };
    for (int tries = 0; !condition(); ++tries, Ask("step 40")) {
        if (tries == kPatientTries) {
            std::string buttons;
            for (const nlohmann::json tree = Ask("tree"); const auto& object : tree["objects"]) {
                if (object["tappable"] == true) buttons += " " + object["name"].get<std::string>();
            }
            throw std::runtime_error(fmt::format("The player is stuck at {} with:{}", Ask("state").dump(), buttons));
        }
        if (!std::ranges::any_of(kInTheWay, tap)) static_cast<void>(std::ranges::any_of(targets, tap));
    }
}

}  // namespace Tandrel
