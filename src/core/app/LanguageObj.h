/*
 * Declares a list row that is handed its page, its number and a language entry through `Assign`.
 */
#pragma once

#include "engine/runtime/Component.h"

namespace Tandrel {
class Button;
class Image;
class Text;
}  // namespace Tandrel

namespace Tandrel::App {

class LanguagePage;
struct LanguageBar;

/// One row of a `LanguagePage`.
class LanguageObj : public Component {
public:
    void BindFields(Binder& binder) override;
    void OnFirstFrame() override;

    // `number` is the row's index in the page's list, counted from 0, which `LanguagePage::Select`
    // compares with its argument.
    void Assign(Ref<LanguagePage> page, int number, const LanguageBar& bar);
    void ShowSelected(bool isSelected);

private:
    Ref<LanguagePage> m_languagePage;
    int m_number = 0;
    Ref<Image> m_icon;
    Ref<Text> m_name;
    Ref<Button> m_selectBtn;
    Ref<Button> m_deselectBtn;
};

}  // namespace Tandrel::App
