/*
 * Sends the story to the branch that matches a style saved earlier. SaveStyle and JumpTargetTag
 * share one preference key, made of the book and the tag, so a pick has to be saved before the
 * jump that depends on it.
 */
#include "story/handlers/StyleJumperHandler.h"

#include "engine/io/Preferences.h"
#include "story/player/StoryKeys.h"

namespace Tandrel::Story {
namespace {

constexpr int kStyleWithoutPick = 1;

}  // namespace

void StyleJumperHandler::OnCreate() {
    StoryHandler::Subscribe(this, &StyleJumperHandler::OnPlotExecute);
    instance = this;
}

void StyleJumperHandler::JumpTargetTag(const std::string& styleTag) {
    const Ref<StoryHandler> story = StoryHandler::Of(*this);
    const int style = Preferences::GetInt(Keys::StyleSave(story->bookId, styleTag), kStyleWithoutPick);
    // For the tag "hair", a saved 2 leads to "hair-2", and no saved pick leads to "hair-1".
    story->JumpPastTag(styleTag + "-" + std::to_string(style));
}

void StyleJumperHandler::SaveStyle(const std::string& styleTag, int styleChose) {
    Preferences::SetInt(Keys::StyleSave(StoryHandler::Of(*this)->bookId, styleTag), styleChose);
}

void StyleJumperHandler::OnPlotExecute(const Plot& plot) {
    if (plot.IsCommand("@stylejumper")) JumpTargetTag(plot.Text());
}

}  // namespace Tandrel::Story
