/*
 * Takes a line of dialogue from its speaker's entrance to its display. In the NORMAL dialog type a
 * marker in the line picks the movement that brings the speaker on, and the text is held back
 * until that is done; the other types go straight to the name tag. The sign of a thought is taken
 * off last, just before the line is handed to ShowDialog.
 */
#include "story/ui/UICharDialogWindow.h"

#include <algorithm>

#include "engine/runtime/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "story/handlers/DialogHandler.h"

namespace Tandrel::Story {
namespace {

constexpr std::string_view kThoughtSign = "$\"";

struct Entrance {
    std::string_view marker;
    const char* movement;
};

/// Only the first of these that a line holds counts.
constexpr Entrance kEntrances[] = {{"*L*", "entersLeft"},
                                   {"*SL*", "nonPlayerEnters"},
                                   {"*R*", "entersRight"},
                                   {"*ML*", "entersMidLeft"},
                                   {"*MR*", "entersMidRight"}};

/// Removes the marker from the line and gives its movement, or null when there is none.
const char* TakeEntrance(std::string& line) {
    // The order of the table decides, not the order in the line: "*R* Hi *L*" gives "entersLeft"
    // and keeps its "*R*" in the text.
    for (const auto& [marker, movement] : kEntrances) {
        if (!Contains(line, marker)) continue;
        line = ReplaceAll(line, marker, "");
        return movement;
    }
    return nullptr;
}

}  // namespace

void UICharDialogWindow::BindFields(Binder& binder) {
    UIDialogWindowBase::BindFields(binder);
    binder.Field("m_actorNameLabel", m_actorNameLabel);
    binder.Optional("m_think", m_think);
    binder.Optional("speechTail", m_speechTail);
    binder.Field("nextPlotBtn", nextPlotBtn);
}

Fire UICharDialogWindow::OnDialogExecute(Plot plot) {
    if (DialogHandler::Instance()->dialogType == DialogHandler::DialogType::NORMAL) {
        const char* movement = TakeEntrance(*plot.Line);
        // An explicit marker wins over the narrator's. Only without one does the narrator marker
        // make the speaker step aside, with the "natural" expression in place of the plot's own.
        const bool stepsAside = !movement && Contains(plot.Text(), kChoiceNarratorMarker);
        if (!movement) movement = stepsAside ? "nonPlayerEnters" : "enters";
        if (!co_await BringOn(plot.id, plot.Speaker(), stepsAside ? "natural" : plot.Expression, movement)) co_return;
    }
    ShowNameTag(plot.Speaker());
    plot.Line = ShowThoughtBubble(plot.Text());
    nextPlotBtn->interactable = true;
    ShowDialog(std::move(plot));
}

void UICharDialogWindow::OnPlotExecute(const Plot& plot) {
    if (DialogHandler::Instance()->IsInMessenger()) return;
    nextPlotBtn->interactable = true;
    UIDialogWindowBase::OnPlotExecute(plot);
}

void UICharDialogWindow::ShowNameTag(const std::string& speaker) const {
    const bool isPlayer = speaker == kPlayer;
    bg_nowTag->SetActive(true);
    bg_nowTag->SetSprite(isPlayer ? bg_playerTag : bg_npcTag);
    m_actorNameLabel->SetText(isPlayer ? StoryHandler::Of(*this)->PlayerName() : speaker);
}

std::string UICharDialogWindow::ShowThoughtBubble(const std::string& line) const {
    const bool isThought = line.starts_with(kThoughtSign);
    if (m_think) m_think->SetActive(isThought);
    if (m_speechTail) m_speechTail->SetActive(!isThought);
    // Every double quote goes, not just the closing one: $"Not "him" again" becomes Not him again.
    return isThought ? ReplaceAll(line.substr(kThoughtSign.size()), "\"", "") : line;
}

}  // namespace Tandrel::Story
