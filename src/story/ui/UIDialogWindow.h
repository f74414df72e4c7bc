#pragma once

#include "story/ui/UIDialogWindowBase.h"

namespace Tandrel::Story {

/// A text box without a name tag. No line is routed to it.
class UIDialogWindow : public UIDialogWindowBase<UIDialogWindow> {
public:
    Fire OnDialogExecute(Plot plot) override;

private:
    void OnPlotExecute(const Plot& plot) override;
};

}  // namespace Tandrel::Story
