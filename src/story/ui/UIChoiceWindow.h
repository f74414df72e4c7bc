#pragma once

#include <vector>

#include "engine/runtime/Template.h"
#include "story/handlers/Choice.h"
#include "story/player/StoryHandler.h"
#include "story/ui/GemPayment.h"

namespace Tandrel::Story {

class UICharDialogWindow;
class UIChoice;
class UINarratorDialogWindow;

/// Shows the options of an offer, takes the price of the one that is tapped, and jumps into its branch. An option that
/// was bought once is free from then on.
class UIChoiceWindow : public SceneSingleton<UIChoiceWindow> {
public:
    void BindFields(Binder& binder) override;
    void OnCreate() override;

    void OnChoiceCreated(Choice choice);
    Fire OnChooseChoice(Plot plot);
    void AlignChoiceBox(bool isNarrator) const;

private:
    using Options = std::vector<Ref<UIChoice>>;

    Fire OnClickChoice(Choice choice, Ref<UIChoice> option);
    void SetOptionsUsable(bool areUsable) const;
    Routine FadeOutEffect(Options answered);

    Ref<Object> m_instantiateArea;
    Template m_choicePrefab;
    Template iappackPopup;
    Ref<UICharDialogWindow> m_uICharDialogWindow;
    Ref<UINarratorDialogWindow> m_uINarratorDialogWindow;
    Ref<Object> alignPos_Char;
    Ref<Object> alignPos_Narrator;
    RoutineHandle choiceFadeOutCoroutine;
    /// The set that has not been answered yet.
    Options m_options;
    /// What that set offers, at the prices of the script.
    std::vector<GemPayment::Offered> m_offered;
};

}  // namespace Tandrel::Story
