#pragma once

#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Template.h"

namespace Tandrel::App {

class LanguageObj;

/// A list of languages that marks the row which the player taps. It changes no setting.
class LanguagePage : public Component {
public:
    void BindFields(Binder& binder) override;
    void OnFirstFrame() override;

    void Select(int number);

private:
    Ref<Object> m_languageTrans;
    Template m_languageObj;
    std::vector<Ref<LanguageObj>> m_recordLanguageObjs;
};

}  // namespace Tandrel::App
