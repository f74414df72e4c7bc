/*
 * Turns a "creates" line into a Choice and advances at once; any other verb goes to the listeners
 * of onChooseChoice without advancing here.
 */
#include "story/handlers/ChoiceHandler.h"

#include "engine/runtime/Strings.h"

namespace Tandrel::Story {

void ChoiceHandler::OnCreate() {
    StoryHandler::Subscribe(this, &ChoiceHandler::OnPlotExecute);
}

void ChoiceHandler::OnPlotExecute(const Plot& plot) {
    if (!plot.IsCommand("@choice")) return;
    if (plot.Verb() != "creates") return onChooseChoice(plot);

    const std::vector<std::string> words = plot.Words();
    // "creates tea 5 Drink it" costs 5 and is labelled "Drink it". With fewer than three words
    // at() throws before words[1] is read.
    const int cost = ParseInt(words.at(2));
    onChoiceCreated({.name = words[1], .cost = cost, .label = Join(std::span(words).subspan(3), " ")});
    StoryHandler::Advance(*this);
}

}  // namespace Tandrel::Story
