#pragma once

#include <string>

#include "story/handlers/Choice.h"
#include "story/player/StoryHandler.h"

namespace Tandrel::Story {

struct CharacterStyle;

/// Holds the scene's mode, and hands spoken lines, options and styles to the window that shows them in that mode.
class DialogHandler : public SceneSingleton<DialogHandler> {
public:
    enum class DialogType { NORMAL, MESSENGER, PHONE_CALL };

    /// What a chat or a call shows for the contact that a script names.
    static std::string ContactName(const std::string& name);

    void OnCreate() override;

    bool IsInMessenger() const { return dialogType == DialogType::MESSENGER; }

    DialogType dialogType = DialogType::NORMAL;

private:
    void OnPlotExecute(const Plot& plot);
    void Route(const Plot& plot) const;
    void OnChoiceCreated(const Choice& choice);
    void OnChooseChoice(const Plot& plot);
    void OnStyleCreated(const CharacterStyle& style);
};

}  // namespace Tandrel::Story
