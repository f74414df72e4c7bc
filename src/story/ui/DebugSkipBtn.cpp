/*
 * Wires two buttons to the story player: one skips the story, the other turns the text of the
 * input field into a number and has the story jump to it.
 */
#include "story/ui/DebugSkipBtn.h"

#include "engine/runtime/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "story/player/StoryHandler.h"

namespace Tandrel::Story {

void DebugSkipBtn::BindFields(Binder& binder) {
    binder.Field("m_skipBtn", m_skipBtn);
    binder.Field("m_JumpBtn", m_JumpBtn);
    binder.Field("inputNum", inputNum);
}

void DebugSkipBtn::OnFirstFrame() {
    m_skipBtn->onClick.Add(this, [this] { StoryHandler::Of(*this)->SkipStory(); });
    m_JumpBtn->onClick.Add(this, &DebugSkipBtn::OnClickInputPlot);
}

void DebugSkipBtn::OnClickInputPlot() {
    plotNum = ParseInt(inputNum->GetText());
    StoryHandler::Of(*this)->JumpStory(plotNum);
}

}  // namespace Tandrel::Story
