/*
 * Scans the chapter scripts of a book for the assets they name. Of parses each chapter, AddScript
 * walks its entries in order and tells dialogue from commands, and AddCommand files a command's
 * name under its kind. The sets drop duplicates, so an asset used in many chapters is listed once.
 */
#include "bake/ScriptAssets.h"

#include <algorithm>
#include <iterator>
#include <sstream>

#include <fmt/core.h>

#include "bake/BookSource.h"
#include "bake/Json.h"

namespace Tandrel::Bake {

namespace {

using Words = std::vector<std::string>;

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

Words WordsOf(const std::string& line) {
    std::istringstream stream(line);
    return {std::istream_iterator<std::string>(stream), {}};
}

// Expects at least one word. The name is the last word in its own case, while the verb is matched
// in lower case: `Fades in Park` under @bg gives the background `Park`.
void AddCommand(ScriptAssets& assets, const std::string& command, const Words& words) {
    const std::string verb = Lowered(words.front());
    const std::string& name = words.back();
    // Without the count, `fades in` alone would name an asset `in`.
    const bool fadesIn = verb == "fades" && words.size() > 2 && words[1] == "in";
    const bool plays = fadesIn || verb == "plays";

    if (command == "@bg" && fadesIn) assets.backgrounds.insert(name);
    if ((command == "@req" || command == "@vfx") && fadesIn) assets.props.insert(name);
    if (command == "@vfx" && verb == "shows") assets.overlays.insert(name);
    if (command == "@icon") assets.icons.insert(verb);
    if (command == "@bgm" && plays) assets.music.insert(name);
    if (command == "@sfx" && plays) assets.sounds.insert(name);
    // `pans to cg Rooftop` gives the clip `Rooftop`, while `pans to cg ended` gives none.
    if (command == "@camera" && verb == "pans" && words.size() > 3 && words[2] == "cg" && words[3] != "ended") {
        assets.clips.insert(words[3]);
    }
}

void AddScript(ScriptAssets& assets, const nlohmann::json& script) {
    bool offStage = false;
    for (const auto& plot : script.get_ref<const nlohmann::json::array_t&>()) {
        const std::string actor = plot.value("Actor", "");
        const std::string command = Lowered(actor);
        if (Lowered(plot.value("Type", "")) == "dialog") {
            if (command != "narrator" && !offStage) assets.speakers.insert(actor);
            continue;
        }
        const Words words = WordsOf(plot.value("Line", ""));
        if (words.empty()) continue;
        // Any first word but `ends` takes the dialogue off the stage, so it adds no speakers until
        // a line of either command starts with `ends`.
        if (command == "@messenger" || command == "@phone call") offStage = Lowered(words.front()) != "ends";
        AddCommand(assets, command, words);
    }
}

}  // namespace

ScriptAssets ScriptAssets::Of(const BookSource& book) {
    ScriptAssets assets;
    for (std::size_t i = 0; i < book.chapters.size(); ++i) {
        try {
            AddScript(assets, nlohmann::json::parse(book.chapters[i].script));
        } catch (const nlohmann::json::exception& error) {
            // File names count chapters from 1, so an error at index 0 is blamed on `1.json`.
            throw BakeError(book.folder / fmt::format("{}.json", i + 1), error.what());
        }
    }
    return assets;
}

}  // namespace Tandrel::Bake
