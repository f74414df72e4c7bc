/*
 * Plays a player's way through the paid parts of the game by sending text commands and reading
 * JSON answers. The constructor gives the journey's server short scripts with known prices. Travel
 * and Arrive note which game they play, then repeat taps until the stored preferences or the
 * reported state show that a stage is done. Because stages are judged by what is stored, a later
 * run passes over those already finished. The two checks then compare the wallet with sums worked
 * out from the same prices.
 */
#include "play/Journey.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/app/ScreenIndex.h"
#include "engine/io/Files.h"
#include "server/ServedContent.h"
#include "support/ChapterTest.h"

namespace Tandrel {
namespace {

// The id is also the name of the card to tap, and the start of the book's preference names.
const std::string kBook = "6761a0000000000000000001";
// How many rounds of tapping or waiting a stage may take, with a "step 40" after each.
constexpr int kPatientTries = 150;

// The braces are filled in with the prices, so the text of the script can hold no other single
// brace.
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

constexpr std::string_view kUndoScript = R"(
    Narrator | What now?!CHOICE!
    @choice  | creates knock1 {} Knock
    @choice  | creates leave1 0 Leave
    @choice  | shows
    @Choice  | knock1
    Narrator | Knocked.
    @story   | ends
    @Choice  | leave1
    Narrator | The end.
    @story   | ends
)";

// These are tried before a stage's own targets, in this order, and one of them at most is tapped
// in a round.
constexpr const char* kInTheWay[] = {"consentAccept", "languageConfirm", "InternetManager.ButtonRetry",
                                     "startButton",   "noticeOkBtn",     "closeOfferBtn",
                                     "closeGemsBtn",  "retryStartBtn",   "m_offlineBookBtn3"};

}  // namespace

// The server needs its folder and the interceptor needs the server, so the members have to stay
// declared in that order.
Journey::Journey(Route route) : route(route), server({serverFolder.Path()}), requests(server) {
    const std::string script =
        route == Route::Undo ? fmt::format(kUndoScript, kChoiceCost) : fmt::format(kScript, kChoiceCost, kStyleCost);
    const std::filesystem::path served = Files::ProgramFolder() / "served";
    // Every script file is replaced, so whichever chapter is opened plays the same lines at the
    // same prices.
    for (const auto& file : std::filesystem::recursive_directory_iterator(served / "scripts")) {
        if (!file.is_regular_file()) continue;
        server.Content().PutFile(file.path().lexically_relative(served), ScriptJson(script));
    }
}

// Only a pointer to the game is kept. Callers pass temporaries, so it must not be used once the
// call has returned.
void Journey::Travel(const Game& game) {
    m_game = &game;
    if (route == Route::Undo) return TakeAnotherOption();
    // The targets go from the deepest screen outwards. The first that can be tapped wins, so a
    // player inside the chapter reads on, and one on the home screen opens the book.
    TapUntil([&] { return Has(kBook + "/SkinChoice_gala_4"); }, {"buyBtn", "nextPlotBtn", "playButton", kBook});
    TapUntil([&] { return Ask("state")["screen"] == App::kHomeScreen; }, {"backToHomeBtn", "settingsBtn"});
    TapUntil([&] { return Has("WelcomPackPurchased"); }, {"purchaseConfirm", "welcomePackObj", "m_gemBtn"});
    const auto hasExchanged = [&] {
        const nlohmann::json coins = Ask("state")["coins"];
        // The coins are no number until the wallet has come. A guest has 120, so fewer means that
        // an exchange went through.
        return coins.is_number() && coins < 120;
    };
    TapUntil(hasExchanged, {"exchangeSingleBtn", "shopCoinBtn", "m_coinBtn"});
}

void Journey::TakeAnotherOption() {
    const std::string taken = kBook + "/Choice_leave1";
    const std::string doubt = "PaymentInDoubt_" + kBook + "/Choice_knock1";
    // A run that was cut off may have left its rule half used.
    requests.Clear();
    const auto isOffered = [&] { return Has(taken) || Ask("state")["line"] == 3; };
    TapUntil(isOffered, {"nextPlotBtn", "playButton", kBook});
    // A later run may find the choice made or the payment in doubt already, and must not spoil the
    // spend again.
    if (!Has(taken) && !Has(doubt)) {
        // Each of the three attempts of the tap is made, and its reply lost, and so are those of the undo's first
        // repeat, which leaves the undo to a later answer or the next login.
        requests.Fail("gems?action=spend", Fault::LoseReply, {.count = 6});
        TapUntil([&] { return Has(doubt); }, [&] { return TapLabel("Knock"); });
    }
    TapUntil([&] { return Has(taken); }, [&] { return TapLabel("Leave"); });
    TapUntil([&] { return Ask("state")["screen"] == App::kHomeScreen; }, {"backToHomeBtn", "settingsBtn"});
}

void Journey::ExpectTheChoiceUndone(const Game& game) {
    nlohmann::json state = Arrive(game);
    // The login repeats the undo, and gives back what it made.
    for (int tries = 0; tries < kPatientTries && state["gems"] != 80; ++tries, Ask("step 40")) state = Ask("state");
    EXPECT_EQ(state["gems"], 80);
    EXPECT_EQ(state["tickets"], 6 - 1);
    EXPECT_EQ(state["coins"], 120);
}

nlohmann::json Journey::Arrive(const Game& game) {
    m_game = &game;
    const auto isThere = [&] {
        const nlohmann::json state = Ask("state");
        return state["screen"] == App::kHomeScreen && state["loading"] == false && !state["user"].is_null();
    };
    // With no targets of its own, this closes what is in the way and otherwise only waits.
    TapUntil(isThere, std::vector<std::string>{});
    return Ask("state");
}

// One exchange turns 40 coins into a gem. After one, the wallet holds 80 + 150 + 1 - 15 - 12 = 204
// gems, 15 tickets and 80 coins; after two, 205 gems and 40 coins.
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

// A preference stored as 0 counts as not there.
bool Journey::Has(const std::string& preference) {
    const nlohmann::json stored = Ask("prefs")["prefs"];
    return stored.contains(preference) && stored[preference] != 0;
}

bool Journey::TapLabel(std::string_view text) {
    // The tree is held in the loop's own statement, since its objects are only referred to while
    // the loop runs.
    for (const nlohmann::json tree = Ask("tree"); const auto& object : tree["objects"]) {
        if (!object.contains("text") || object["text"] != text) continue;
        const nlohmann::json& rect = object["rect"];
        // The rectangle is left, top, width and height, and the tap goes to its middle: 100, 200,
        // 300, 80 gives 250, 240.
        const float x = rect[0].get<float>() + rect[2].get<float>() / 2;
        const float y = rect[1].get<float>() + rect[3].get<float>() / 2;
        // The first object with the text decides, even when it cannot be tapped.
        return Ask(fmt::format("tap {} {}", x, y))["ok"] == true;
    }
    return false;
}

void Journey::TapUntil(const std::function<bool()>& condition, const std::vector<std::string>& targets) {
    const auto tap = [this](const std::string& target) { return Ask("tap " + target)["ok"] == true; };
    TapUntil(condition, [&] { return std::ranges::any_of(targets, tap); });
}

void Journey::TapUntil(const std::function<bool()>& condition, const std::function<bool()>& tap) {
    const auto tapInTheWay = [this](const std::string& target) { return Ask("tap " + target)["ok"] == true; };
    // The condition is tested before anything is tapped, so a stage that is already done costs no
    // tap.
    for (int tries = 0; !condition(); ++tries, Ask("step 40")) {
        // Giving up names the state and the buttons that could have been tapped, which shows where
        // the player got stuck.
        if (tries == kPatientTries) {
            std::string buttons;
            for (const nlohmann::json tree = Ask("tree"); const auto& object : tree["objects"]) {
                if (object["tappable"] == true) buttons += " " + object["name"].get<std::string>();
            }
            throw std::runtime_error(fmt::format("The player is stuck at {} with:{}", Ask("state").dump(), buttons));
        }
        if (!std::ranges::any_of(kInTheWay, tapInTheWay)) tap();
    }
}

}  // namespace Tandrel
