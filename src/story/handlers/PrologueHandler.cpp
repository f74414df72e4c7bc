/*
 * Plays a book's prologue by turning each command into a change of style, a page, a choice or the
 * closing of the overlay. Style lines advance the story at once. Pages and choices start a fade,
 * after which CompleteFading opens the matching button, and NextPlotBtn advances. Closing fades
 * everything out, resets the widgets and advances by itself. The alpha of prologueAllGroup is the
 * shared state that tells whether the overlay is already up.
 */
#include "story/handlers/PrologueHandler.h"

#include "core/app/AudioManager.h"
#include "engine/runtime/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "story/handlers/Fades.h"
#include "story/handlers/StageLine.h"

namespace Tandrel::Story {

void PrologueHandler::BindFields(Binder& binder) {
    binder.Field("prologueBaseStyleRef", prologueBaseStyleRef);
    binder.Field("prologueBaseBG", prologueBaseBG);
    binder.Field("prologueChoiceStyleRef", prologueChoiceStyleRef);
    binder.Field("prologueChoiceBG", prologueChoiceBG);
    binder.Field("prologueBox", prologueBox);
    binder.Field("prologueChoiceBox", prologueChoiceBox);
    binder.Field("prologueBoxText", prologueBoxText);
    binder.Field("prologueChoiceBoxText", prologueChoiceBoxText);
    binder.Field("prologueAllGroup", prologueAllGroup);
    binder.Field("prologueChoiceBoxGroup", prologueChoiceBoxGroup);
    binder.Field("nextPlotBtn", nextPlotBtn);
    binder.Field("choiceBtn", choiceBtn);
}

void PrologueHandler::ListOperations(Operations& operations) {
    operations.Add("NextPlotBtn", this, &PrologueHandler::NextPlotBtn);
    operations.Add("PlaySoundEffect", this, &PrologueHandler::PlaySoundEffect);
}

void PrologueHandler::OnCreate() {
    ResetComponent();
    StoryHandler::Subscribe(this, &PrologueHandler::OnPlotExecute);
}

void PrologueHandler::OnPlotExecute(const Plot& plot) {
    // The test is looser than the exact names in ExecuteCommand, so a misspelt prologue command
    // still arrives there and is logged and passed over.
    if (plot.IsCommand() && Contains(ToLower(plot.Speaker()), "prologue")) {
        StageLine::SkipOnFailure(this, plot.id, ExecuteCommand(plot));
    }
}

Task<> PrologueHandler::ExecuteCommand(Plot plot) {
    if (plot.IsActor("@prologuebasestyle")) {
        SetStyle(plot, "base", *prologueBaseBG, prologueBaseStyleRef);
    } else if (plot.IsActor("@prologuechoicestyle")) {
        SetStyle(plot, "choice", *prologueChoiceBG, prologueChoiceStyleRef);
    } else if (plot.IsActor("@prologue")) {
        prologueBoxText->SetText(plot.Text());
        prologueBox->SetActive(true);
        // The fade is started and not awaited, so this task ends well at once and SkipOnFailure
        // does not advance. The reader's tap does.
        Start(IEFading(true, true, CommandType::Text));
    } else if (plot.IsActor("@prologuechoice")) {
        prologueChoiceBoxText->SetText(plot.Text());
        prologueChoiceBox->SetActive(true);
        // A chapter that is resumed here has had no page to bring the overlay in.
        prologueAllGroup->alpha = 1;
        Start(IEFading(true, false, CommandType::Choice));
    } else if (plot.IsActor("@prologueclose")) {
        Start(IEFading(false, true, CommandType::Close));
    } else {
        Log::Error("Prologue handler error: Incorrect command format");
        StageLine::Advance(this, plot.id);
    }
    // Makes this a coroutine even though nothing is awaited, so an exception from a branch travels
    // in the task to SkipOnFailure.
    co_return;
}

void PrologueHandler::SetStyle(const Plot& plot, std::string_view kind, Image& image,
                               const std::vector<SpritePtr>& styles) {
    // With three styles, "3" makes at() throw std::out_of_range, which is a std::logic_error. The
    // old picture then stays and the story still advances below.
    try {
        image.SetSprite(styles.at(ParseInt(plot.Text())));
    } catch (const std::logic_error&) {
        Log::Warning("Prologue handler error: no prologue {} style of: {}", kind, plot.Text());
    }
    StageLine::Advance(this, plot.id);
}

void PrologueHandler::ResetComponent() const {
    prologueBox->SetActive(false);
    prologueChoiceBox->SetActive(false);
    prologueAllGroup->alpha = 0;
    prologueChoiceBoxGroup->alpha = 0;
    nextPlotBtn->SetActive(false);
    choiceBtn->interactable = false;
}

// The flags choose the group and the direction: a page fades the whole overlay in, a choice fades
// just its own box in, and closing fades the whole overlay out.
Routine PrologueHandler::IEFading(bool isFadeIn, bool isMainGroup, CommandType commandType) {
    // A page that follows another finds the overlay at alpha 1 and skips the fade, so the text
    // changes in place and the button comes back at once.
    const bool turnsPage = isFadeIn && isMainGroup && prologueAllGroup->alpha == 1;
    if (!turnsPage) co_await Fades::Evenly(isMainGroup ? *prologueAllGroup : *prologueChoiceBoxGroup, isFadeIn);
    CompleteFading(commandType);
}

void PrologueHandler::CompleteFading(CommandType commandType) const {
    if (commandType == CommandType::Text) nextPlotBtn->SetActive(true);
    if (commandType == CommandType::Choice) choiceBtn->interactable = true;
    if (commandType != CommandType::Close) return;
    // The reset comes before the advance, so that a prologue line run next starts from hidden
    // widgets and alpha 0.
    ResetComponent();
    StoryHandler::Advance(*this);
}

// Both buttons are shut before the advance, because the next line may open one of them again and
// that must not be undone here.
void PrologueHandler::NextPlotBtn() const {
    nextPlotBtn->SetActive(false);
    choiceBtn->interactable = false;
    StoryHandler::Advance(*this);
}

void PrologueHandler::PlaySoundEffect() const {
    App::AudioManager::instance->Play("adorable");
}

}  // namespace Tandrel::Story
