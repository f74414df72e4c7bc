/*
 * Takes the game from a launch to its home page and gives tests the taps, waits and lookups they
 * need there. The rules for requests sit on the running driver's server, so they are dropped
 * before that driver is replaced and set again on the next one. Waiting goes through the inherited
 * stepping, because the game moves only while frames run.
 */
#include "support/HomeTest.h"

#include <ranges>

#include "core/account/AccountHandler.h"
#include "engine/io/Preferences.h"
#include "support/ChapterTest.h"

namespace Tandrel {

HomeTest::HomeTest(Drive::Driver::Options options) : GameTest(std::move(options)) {
    ShortenChapters();
}

void HomeTest::ShortenChapters() {
    m_requests.emplace(*Game().LocalServer());
    m_requests->Answer("/scripts/", {.body = ScriptJson("Narrator | One.\nNarrator | Two.\n@story | ends")});
}

void HomeTest::GoHome() {
    LaunchToHome();
    if (!Preferences::HasKey("ISFIRSTPLAY")) Tap("m_offlineBookBtn3");
}

void HomeTest::PrepareRelaunch() {
    // The interceptor's destructor still calls the server it was given, so it has to run before
    // Restart replaces the driver.
    m_requests.reset();
    Restart();
    ShortenChapters();
}

void HomeTest::Relaunch() {
    PrepareRelaunch();
    GoHome();
}

void HomeTest::OpenBook(std::string_view card) {
    Tap(card);
    StepUntil([&] { return CanTap("playButton"); }, "the details");
}

void HomeTest::ChooseLanguage(std::string_view choice) {
    for (const std::string_view target : {{"settingsBtn"}, {"_langLayout"}, choice, {"languageConfirm"}}) Tap(target);
    Tap("closeSettingPageBtn");
    StepUntil([&] { return !Sees("settingPageCanvas"); }, "the settings to close");
}

int HomeTest::Tickets() {
    const auto account = Account::AccountHandler::Instance();
    const Task<> fetch = account->FetchTickets();
    StepUntil([&] { return fetch.IsDone(); }, "the balance");
    // Taken only once the fetch is done, so the balance below is the one just fetched.
    fetch.Result();
    return account->user->tickets;
}

Drive::Seen HomeTest::Look(std::string_view target) {
    const std::vector<Drive::Seen> tree = Game().Tree();
    // Walks the tree from its end, so the last match wins, which is the topmost.
    for (const Drive::Seen& seen : tree | std::views::reverse) {
        if (seen.Matches(target)) return seen;
    }
    throw std::runtime_error(fmt::format("Nothing visible is called {}", target));
}

std::vector<std::string> HomeTest::ChildrenOf(const Object& parent) {
    std::vector<std::string> names;
    for (const Ref<Object>& child : parent.Children()) {
        if (child->IsActiveSelf()) names.push_back(child->name);
    }
    return names;
}

}  // namespace Tandrel
