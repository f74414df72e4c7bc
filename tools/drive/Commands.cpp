/*
 * Turns one line of text into an action on the driver and one line of JSON. `Execute` splits off
 * the first word, looks it up in `kCommands` and hands the handler a `Call`, which carries the
 * driver, the remaining text and the answer being built. Handlers add keys to that answer or just
 * act, and report trouble by throwing; `Execute` alone turns exceptions into an error answer.
 */
#include "drive/Commands.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/account/AccountHandler.h"
#include "core/app/Config.h"
#include "core/app/SceneController.h"
#include "core/app/StoryPlayer.h"
#include "core/app/SystemController.h"
#include "drive/OpenChapter.h"
#include "engine/io/Application.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Screens.h"
#include "engine/runtime/Strings.h"
#include "platform/Outages.h"

namespace Tandrel::Drive {
namespace {

using Json = nlohmann::ordered_json;

/// One command as it is carried out: what follows its first word, and its answer so far.
struct Call {
    // Demands the exact number of words, so callers index the result without checking it. The
    // exception ends up as the error text of the answer.
    std::vector<std::string> Arguments(std::size_t count) const {
        std::vector<std::string> words = Words(rest);
        if (words.size() != count) throw std::invalid_argument(fmt::format("Expected {} arguments", count));
        return words;
    }

    Driver& driver;
    // Trimmed at its ends but otherwise unsplit, so `type` and `tap` can take text with blanks in
    // it.
    std::string rest;
    Json answer{{"ok", true}};
};

// Takes only these two exact words: "network ON" is answered with an error and changes nothing.
bool ParseSwitch(const std::string& word) {
    if (word != "on" && word != "off") throw std::invalid_argument("Expected on or off");
    return word == "on";
}

Vec2 PointAt(const std::vector<std::string>& words, std::size_t first) {
    return {ParseFloat(words[first]), ParseFloat(words[first + 1])};
}

void Tap(Call& call) {
    // Both tests are needed. "540 960" is a point, "Chapter 2" has two words but also letters and
    // so names a target, and "10" is a single word and names one too.
    const bool isPoint =
        Words(call.rest).size() == 2 && call.rest.find_first_not_of("0123456789.- ") == std::string::npos;
    isPoint ? call.driver.TapAt(PointAt(call.Arguments(2), 0)) : call.driver.Tap(call.rest);
}

Json Describe(const Seen& seen) {
    // An explicit array, so that an object without components is described with [] and not with
    // null.
    Json components = Json::array();
    for (const auto& share : seen.object->Components()) {
        const Component& component = *share;
        components.push_back(TypeName(typeid(component)));
    }
    // Goes out as [x, y, width, height] in whole pixels. Each number is rounded by itself, halves
    // away from zero, so 10.5 becomes 11.
    const Rect& rect = seen.rect;
    Json object{
        {"name", seen.object->name},
        {"path", seen.object->Path()},
        {"components", components},
        {"rect",
         {std::lround(rect.origin.x), std::lround(rect.origin.y), std::lround(rect.size.x), std::lround(rect.size.y)}}};
    // `text` and `action` are left out where there is none, whereas a label that exists but is
    // empty still gives an empty `text`.
    if (const auto label = seen.Label()) object["text"] = *label;
    if (!seen.Action().empty()) object["action"] = seen.Action();
    object["tappable"] = seen.IsTappable();
    return object;
}

void Tree(Call& call) {
    // An ordered_json object keeps its members in a vector, so adding another key to the answer
    // while this reference is held could leave it dangling.
    Json& objects = call.answer["objects"] = Json::array();
    for (const Seen& seen : call.driver.Tree()) objects.push_back(Describe(seen));
}

template <class Record, class Field>
Json FieldOrNull(const Record* record, Field field) {
    // The key stays in the answer with null when there is no record, so whoever reads it can tell
    // "no user" from "no gems".
    return record ? Json(record->*field) : Json();
}

void State(Call& call) {
    call.answer["screen"] = Screens::ActiveIndex();
    // Reads as false when there is no scene controller at all, not only when nothing is loading.
    call.answer["loading"] = App::SceneController::instance && App::SceneController::instance->isLoading;
    call.answer["server"] = App::Config::ServerUrl();

    const auto account = World::Find<Account::AccountHandler>();
    // Without an account handler, or before it has a user, this is null and the four values below
    // are all null.
    const Account::User* user = account ? account->user.get() : nullptr;
    call.answer["user"] = FieldOrNull(user, &Account::User::_id);
    call.answer["gems"] = FieldOrNull(user, &Account::User::gems);
    call.answer["tickets"] = FieldOrNull(user, &Account::User::tickets);
    call.answer["coins"] = FieldOrNull(user, &Account::User::coins);

    const App::SystemController* context = App::SystemController::instance.Get();
    call.answer["book"] = FieldOrNull(context, &App::SystemController::bookID);
    call.answer["chapter"] = FieldOrNull(context, &App::SystemController::chapterID);
    call.answer["line"] = FieldOrNull(App::StoryPlayer::Find(), &App::StoryPlayer::plotIndex);
}

void Fail(Call& call) {
    const auto words = call.Arguments(2);
    // Both words are parsed before `Set` is called, so a mistake in either leaves the outages as
    // they were.
    Platform::Outages::Set(Platform::Outages::Parse(words[0]), ParseSwitch(words[1]));
}

void Prefs(Call& call) {
    Json& prefs = call.answer["prefs"] = Json::object();
    for (const auto& entry : Preferences::All()) {
        // The generic lambda keeps each value's stored type, so a number comes out as a JSON
        // number and a string as a JSON string.
        std::visit([&](const auto& value) { prefs[entry.first] = value; }, entry.second);
    }
}

void Pref(Call& call) {
    const std::size_t blank = call.rest.find(' ');
    if (blank == std::string::npos) throw std::invalid_argument("Expected a key and a value");
    // The key ends at the first blank and so cannot hold one. All that follows is the value.
    const std::string key = call.rest.substr(0, blank);
    // The JSON type picks the stored type: 3 is set as an int, 3.0 as a float and "3", with its
    // quotes, as a string. Anything else, such as true, makes the last `get` throw, and nothing is
    // set.
    const Json value = Json::parse(call.rest.substr(blank));
    if (value.is_number_integer()) return Preferences::SetInt(key, value.get<int>());
    if (value.is_number()) return Preferences::SetFloat(key, value.get<float>());
    Preferences::SetString(key, value.get<std::string>());
}

void TakeLog(Call& call) {
    Json& lines = call.answer["lines"] = Json::array();
    // Taking the log empties it, so each line is handed out once and a second `log` gives only
    // what came in between.
    for (const LogLine& line : call.driver.TakeLog()) {
        lines.push_back({{"level", Log::NameOf(line.level)}, {"text", line.text}});
    }
}

// `std::less<>` lets `find` take a string_view without building a string. The lambdas must stay
// without captures, since only those convert to the plain function pointers stored here.
const std::map<std::string, void (*)(Call&), std::less<>> kCommands{
    {"step", [](Call& call) { call.driver.Step(ParseInt(call.rest)); }},
    {"tap", Tap},
    {"drag", [](Call& call) { call.driver.Drag(PointAt(call.Arguments(4), 0), PointAt(call.Arguments(4), 2)); }},
    {"type", [](Call& call) { call.driver.Type(call.rest); }},
    {"key", [](Call& call) { call.driver.PressKey(call.rest); }},
    {"tree", Tree},
    {"state", State},
    {"prefs", Prefs},
    {"pref", Pref},
    {"log", TakeLog},
    {"events", [](Call& call) { call.answer["events"] = call.driver.TakeEvents(); }},
    {"fail", Fail},
    {"chapter", [](Call& call) { OpenChapter(call.driver, call.Arguments(2)[0], ParseInt(call.Arguments(2)[1])); }},
    {"shot", [](Call& call) { call.driver.Shot().SavePng(call.rest); }},
    {"network", [](Call& call) { Application::SetNetworkReachable(ParseSwitch(call.rest)); }},
    {"clock", [](Call& call) { call.driver.MoveWallClock(Json::parse(call.rest).get<double>()); }},
    {"pause", [](Call& call) { call.driver.SetPaused(true); }},
    {"resume", [](Call& call) { call.driver.SetPaused(false); }},
    {"quit", [](Call&) { Application::Quit(); }},
};

}  // namespace

std::string Execute(Driver& driver, std::string_view line) {
    line = Trim(line);
    // With "tap startButton" the word is "tap" and the rest "startButton". In a line without a
    // blank, such as "state", `find` gives npos, so the word is the whole line and the rest is
    // empty.
    const std::string_view word = line.substr(0, line.find(' '));
    Call call{driver, std::string(Trim(line.substr(word.size())))};
    try {
        const auto command = kCommands.find(word);
        if (command == kCommands.end()) throw std::invalid_argument(fmt::format("Unknown command \"{}\"", word));
        command->second(call);
    } catch (const std::exception& error) {
        // Replaces the whole answer, so keys that a handler added before it threw do not appear
        // beside the error.
        call.answer = {{"ok", false}, {"error", error.what()}};
    }
    // Logged or labelled text may hold invalid UTF-8, on which `dump` throws by default. This call
    // stands outside the try block, so such bytes are replaced instead. An indent of -1 keeps the
    // answer on one line.
    return call.answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace Tandrel::Drive
