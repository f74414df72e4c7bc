#pragma once

#include "story/ui/UIDialogWindowBase.h"

namespace Tandrel::Story {

/// Shows what a character says or thinks under their name, having brought them on stage.
class UICharDialogWindow : public UIDialogWindowBase<UICharDialogWindow> {
public:
    void BindFields(Binder& binder) override;
    Fire OnDialogExecute(Plot plot) override;

private:
    void OnPlotExecute(const Plot& plot) override;
    void ShowNameTag(const std::string& speaker) const;
    /// Gives the line without the signs that make it a thought.
    std::string ShowThoughtBubble(const std::string& line) const;

    Ref<Text> m_actorNameLabel;
    Ref<Object> m_think;
    /// Points at the speaker, unless the line is a thought.
    Ref<Object> m_speechTail;
    Ref<Button> nextPlotBtn;
};

}  // namespace Tandrel::Story
