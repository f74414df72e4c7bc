/*
 * Wraps a handler's work so that its failure is logged and the story can still go on. Succeeds
 * turns exceptions into a bool, the two Fire functions decide from it whether to call Advance, and
 * Advance checks that the story is still on that line. The Throw functions give handlers the
 * errors that Succeeds catches.
 */
#include "story/handlers/StageLine.h"

#include <stdexcept>

#include "engine/runtime/Log.h"

namespace Tandrel::Story::StageLine {

Fire AdvanceAfter(Ref<Component> handler, int plotId, Task<> work) {
    // The result is dropped because the line advances either way, and Succeeds has already logged
    // a failure.
    co_await Succeeds(handler, plotId, work);
    Advance(handler, plotId);
}

Fire SkipOnFailure(Ref<Component> handler, int plotId, Task<> work) {
    if (!co_await Succeeds(handler, plotId, work)) Advance(handler, plotId);
}

Task<bool> Succeeds(Ref<Component> handler, int plotId, Task<> work) {
    try {
        co_await work;
        co_return true;
    } catch (const std::exception& error) {
        // Work that outlasts its chapter fails on the widgets that are gone, which is nobody's fault.
        if (handler) Log::Error("Plot[{}]: {}", plotId, error.what());
    }
    co_return false;
}

void Advance(const Ref<Component>& handler, int plotId, StoryHandler::Caller caller) {
    const Ref<StoryHandler> story = handler ? StoryHandler::Of(*handler) : nullptr;
    if (story && story->IsWaitingOn(plotId)) story->NextPlot(1, caller);
}

void ThrowMalformed(const Plot& plot) {
    throw std::invalid_argument(fmt::format("{} does not understand \"{}\"", plot.Speaker(), plot.Text()));
}

void ThrowMissing(std::string_view kind, std::string_view name) {
    throw std::runtime_error(fmt::format("there is no {} \"{}\"", kind, name));
}

bool Fades(const Plot& plot, std::string_view direction) {
    const std::vector<std::string> words = plot.Words();
    return plot.Verb() == "fades" && words.size() > 1 && words[1] == direction;
}

// Needs at least one word, as subspan(1) has no meaning on an empty list. With the name Bo, "Ann
// hi @Player" gives "hi Bo ", but "@Player," keeps its comma and is left as it is.
std::string TextAfterFirstWord(const Plot& plot, std::string_view playerName) {
    const std::vector<std::string> words = plot.Words();
    std::string text;
    for (const std::string& word : std::span(words).subspan(1)) {
        text.append(word == "@Player" ? playerName : word).push_back(' ');
    }
    return text;
}

}  // namespace Tandrel::Story::StageLine
