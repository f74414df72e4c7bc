#pragma once

#include "story/handlers/TextBoxHandler.h"

namespace Tandrel {
class Text;
}

namespace Tandrel::Story {

/// The caption of a "@comicbox" line. The speaker "none" clears the stage.
class ComicTextBoxHandler : public TextBoxHandler {
public:
    ComicTextBoxHandler() : TextBoxHandler("@comicbox", "ComicTextBox") {}

    void BindFields(Binder& binder) override;
    void EnableComicTextBox(bool stat) const { comicTextBox->SetActive(stat); }

private:
    void SetBoxShown(bool stat) const override { EnableComicTextBox(stat); }
    void Fill(const std::string& speaker, std::string text) const override;
    Task<> SetStage(std::string speaker, std::string expression) const override;

    Ref<Object> comicTextBox;
    Ref<Text> content;
};

}  // namespace Tandrel::Story
