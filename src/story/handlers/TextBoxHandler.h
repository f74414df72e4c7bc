#pragma once

#include <string>
#include <string_view>

#include "story/player/StoryHandler.h"

namespace Tandrel {
class Button;
}

namespace Tandrel::Story {

/// Shows a command's text in a box of its own instead of the dialog window, brings its speaker on and waits for a tap.
/// The line is the speaker's name followed by the text. It lives with the chapter screen.
class TextBoxHandler : public Component {
public:
    void BindFields(Binder& binder) override;
    void ListOperations(Operations& operations) override;
    void OnCreate() override;

protected:
    /// `boxName` is how the log calls it.
    TextBoxHandler(std::string_view commandWord, std::string_view boxName)
        : m_commandWord(commandWord), m_boxName(boxName) {}

    virtual void SetBoxShown(bool stat) const = 0;
    virtual void Fill(const std::string& speaker, std::string text) const = 0;
    virtual Task<> SetStage(std::string speaker, std::string expression) const;

private:
    void OnPlotExecute(const Plot& plot);
    Fire ShowLine(Plot plot);
    void ButtonNextPlot() const;

    std::string_view m_commandWord;
    std::string_view m_boxName;
    Ref<Button> nextPlotButton;
};

}  // namespace Tandrel::Story
