/*
 * Declares the prologue overlay's handler, whose commands set pictures and texts on the bound
 * widgets and whose buttons stay shut until a fade has ended.
 */
#pragma once

#include <string_view>
#include <vector>

#include "engine/graphics/Sprite.h"
#include "story/player/StoryHandler.h"

namespace Tandrel {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace Tandrel

namespace Tandrel::Story {

/// Shows a book's prologue over the whole screen: pages of text, and one button that answers them. It lives with the
/// chapter screen.
class PrologueHandler : public Component {
public:
    void BindFields(Binder& binder) override;
    void ListOperations(Operations& operations) override;
    void OnCreate() override;

private:
    // Carried through a fade to say what follows it: Text shows the next button, Choice enables
    // the choice button, Close resets and advances.
    enum class CommandType { Text, Choice, Close };

    void OnPlotExecute(const Plot& plot);
    Task<> ExecuteCommand(Plot plot);
    void SetStyle(const Plot& plot, std::string_view kind, Image& image, const std::vector<SpritePtr>& styles);
    void ResetComponent() const;
    Routine IEFading(bool isFadeIn, bool isMainGroup, CommandType commandType);
    void CompleteFading(CommandType commandType) const;
    void NextPlotBtn() const;
    void PlaySoundEffect() const;

    // Picked from by the number in a "@prologuebasestyle" line, counting from 0.
    std::vector<SpritePtr> prologueBaseStyleRef;
    Ref<Image> prologueBaseBG;
    std::vector<SpritePtr> prologueChoiceStyleRef;
    Ref<Image> prologueChoiceBG;
    Ref<Object> prologueBox;
    Ref<Object> prologueChoiceBox;
    Ref<Text> prologueBoxText;
    Ref<Text> prologueChoiceBoxText;
    // Its alpha also serves as state: exactly 1 means that the overlay is up and a new page needs
    // no fade.
    Ref<CanvasGroup> prologueAllGroup;
    Ref<CanvasGroup> prologueChoiceBoxGroup;
    Ref<Button> nextPlotBtn;
    Ref<Button> choiceBtn;
};

}  // namespace Tandrel::Story
