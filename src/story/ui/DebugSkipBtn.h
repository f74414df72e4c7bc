#pragma once

#include "engine/runtime/Component.h"

namespace Tandrel {
class Button;
class InputField;
}  // namespace Tandrel

namespace Tandrel::Story {

/// Two controls for writers and testers, which make the next advance go to the chapter's end or to a given line.
class DebugSkipBtn : public Component {
public:
    void BindFields(Binder& binder) override;
    void OnFirstFrame() override;

    void OnClickInputPlot();

private:
    Ref<Button> m_skipBtn;
    Ref<Button> m_JumpBtn;
    Ref<InputField> inputNum;
    int plotNum = 0;
};

}  // namespace Tandrel::Story
