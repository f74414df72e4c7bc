#pragma once

#include "story/ui/UIDialogWindowBase.h"

namespace Tandrel::Story {

/// Shows narration, having sent whoever is on stage off.
class UINarratorDialogWindow : public UIDialogWindowBase<UINarratorDialogWindow> {
public:
    void BindFields(Binder& binder) override;
    Fire OnDialogExecute(Plot plot) override;

private:
    void OnPlotExecute(const Plot& plot) override;

    Ref<Button> nextPlotBtn;
};

}  // namespace Tandrel::Story
