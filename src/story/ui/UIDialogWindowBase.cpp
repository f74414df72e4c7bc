/*
 * Shows a line of dialog, writes it letter by letter, and advances the story when the finished
 * line is tapped. ShowDialog cuts the markers out of the text, brings a character on if a marker
 * asks for it, and hands the rest to Write, which starts AsyncWriting. m_dialog holds the whole
 * line and m_animLine the letters still being faded in, so Finish can end the writing at any point
 * by clearing one and showing the other. A shake that a script command asks for is kept back until
 * the next line is up.
 */
#include "story/ui/UIDialogWindowBase.h"

#include "engine/runtime/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "story/handlers/CharactersHandler.h"
#include "story/player/CallSite.h"
#include "story/ui/UICharDialogWindow.h"
#include "story/ui/UIDialogWindow.h"
#include "story/ui/UINarratorDialogWindow.h"

namespace Tandrel::Story {
namespace {

constexpr float kLetterFadeSeconds = 0.1f;
constexpr float kLetterDelaySeconds = 0.011f;
constexpr float kShakeSeconds = 0.5f;
constexpr std::string_view kChoiceMarker = "!CHOICE!";

// A word other than these two, such as "normally", gives the middle strength of 50.
float ShakeStrength(const std::string& intensity) {
    if (intensity == "slightly") return 10;
    return intensity == "strongly" ? 100 : 50;
}

bool IsRichText(std::string_view line) {
    return Contains(line, "<color=") || Contains(line, "<i>") || Contains(line, "<b>");
}

// Stops at the first marker it finds, so a line is expected to carry one kind: "!AreaTop!Hello"
// becomes "Hello".
std::string WithoutAreaMarker(const std::string& line) {
    for (const std::string_view marker : {"!AreaTop!", "!AreaMid!", "!AreaDown!"}) {
        if (Contains(line, marker)) return ReplaceAll(line, marker, "");
    }
    return line;
}

/// In a built-in book the characters handler takes every command word for a character, and advances these two verbs.
bool IsAdvancedAsStageDirection(const StoryHandler& story, const Plot& plot, const std::string& verb) {
    return story.IsBuiltIn() && plot.IsCommand() && (verb == "shakes" || verb == "changes");
}

}  // namespace

template <class T>
void UIDialogWindowBase<T>::BindFields(Binder& binder) {
    binder.Field("m_dialogLabel", m_dialogLabel);
    binder.Field("m_dialogWindowTransform", m_dialogWindowTransform);
    binder.Choice("windowPosition", position,
                  {{"top", Position::TOP}, {"middle", Position::MIDDLE}, {"bottom", Position::BOTTOM}});
    binder.Field("bg_playerTag", bg_playerTag);
    binder.Field("bg_npcTag", bg_npcTag);
    // Optional: without an object of that name bg_nowTag stays null, which ShowDialog checks for.
    if (this->Owner().Find("bg_nowTag")) binder.Field("bg_nowTag", bg_nowTag);
}

template <class T>
void UIDialogWindowBase<T>::ListOperations(Operations& operations) {
    operations.Add("OnClick", this, &UIDialogWindowBase::OnClick);
}

template <class T>
void UIDialogWindowBase<T>::OnCreate() {
    // OnPlotExecute is virtual, so a window that overrides it receives the plots in its own
    // version.
    StoryHandler::Subscribe(this, &UIDialogWindowBase::OnPlotExecute);
    // Hide works on the canvas group, so it has to be fetched before the call below.
    m_canvasGroup = this->template GetComponent<CanvasGroup>();
    SetPosition(position, true);
    Hide();
}

template <class T>
void UIDialogWindowBase<T>::OnClick(Ref<Button> buttonNextPlot) {
    if (IsWriting()) return;
    // The last letter may be opaque before the routine has had its final frame, so the routine is
    // ended here and the plain line put up.
    Finish();
    onClickDialog();
    if (m_shouldHide) Hide();
    // This applies to a line that stays up behind an offer too, where a second tap would advance
    // the story again. It comes before Advance because the next line may switch input back on
    // during that call.
    m_canvasGroup->interactable = false;
    m_canvasGroup->blocksRaycasts = false;
    if (buttonNextPlot) buttonNextPlot->interactable = false;
    StoryHandler::Advance(*this);
}

template <class T>
void UIDialogWindowBase<T>::Hide(StoryHandler::Caller caller) {
    Log::Info("Dialog hid at plot {}: {}", StoryHandler::Of(*this)->plotIndex, CallSite(caller));
    m_coroutineWriting.Stop();
    m_canvasGroup->SetVisible(false);
    std::exchange(m_shakeTweener, {}).Kill();
    // A shake that is killed midway leaves the box off its place, so the offset is reset.
    m_dialogWindowTransform->position = {};
}

template <class T>
void UIDialogWindowBase<T>::TestShake() {
    Shake("normally", kShakeSeconds);
}

template <class T>
void UIDialogWindowBase<T>::OnPlotExecute(const Plot& plot) {
    if (!plot.Actor || !plot.IsActor("@dialog box") || plot.IsType("dialog")) return;
    const std::vector<std::string> words = plot.Words();
    ExecuteCommand(words[0], words);
    const Ref<StoryHandler> story = StoryHandler::Of(*this);
    // The story moves on only if it still waits on this plot, and not for the verbs that the
    // characters handler advances; otherwise one command would move it two steps.
    if (story->IsWaitingOn(plot.id) && !IsAdvancedAsStageDirection(*story, plot, words[0])) story->NextPlot(1);
}

// For "sets" only the third word counts, so "sets position top" works by "top". A shorter line, or
// a third word that is none of the three, changes nothing.
template <class T>
void UIDialogWindowBase<T>::ExecuteCommand(const std::string& command, const std::vector<std::string>& commandLine) {
    if (command == "shakes") return RequestShake(commandLine);
    if (command != "sets" || commandLine.size() < 3) return;
    if (commandLine[2] == "top") SetPosition(Position::TOP, true);
    if (commandLine[2] == "middle") SetPosition(Position::MIDDLE, true);
    if (commandLine[2] == "bottom") SetPosition(Position::BOTTOM, true);
}

template <class T>
void UIDialogWindowBase<T>::SetPosition(Position newPosition, bool save) {
    if (save) position = newPosition;
}

template <class T>
Fire UIDialogWindowBase<T>::ShowDialog(Plot plot) {
    m_canvasGroup->blocksRaycasts = true;
    std::string line = WithoutAreaMarker(plot.Text());
    // Either marker keeps the line up. "!CHOICE!" is not a part of "!CHOICE Narrator!", so the two
    // tests cannot be mistaken for each other.
    m_shouldHide = !Contains(line, kChoiceMarker) && !Contains(line, kChoiceNarratorMarker);
    if (Contains(line, kChoiceMarker)) {
        const bool bringsPlayerOn = plot.Speaker() == "Narrator";
        // With a speaker other than the narrator the condition ends early and nobody is awaited.
        // When BringOn gives false the window is gone, so the routine leaves without touching a
        // member.
        if (bringsPlayerOn && !co_await BringOn(plot.id, std::string(kPlayer), "natural", "enters")) co_return;
        line = ReplaceAll(line, kChoiceMarker, "");
    } else if (!m_shouldHide) {
        // Only the narrator marker can lead here, and it brings on the speaker of the line instead
        // of the player.
        if (!co_await BringOn(plot.id, plot.Speaker(), "natural", "nonPlayerEnters")) co_return;
        if (bg_nowTag) bg_nowTag->SetActive(false);
        line = ReplaceAll(line, kChoiceNarratorMarker, "");
    }

    m_canvasGroup->SetVisible(true);
    Write(StoryHandler::Of(*this)->WithPlayerName(line));
    co_await NextFrame();
    // The action is taken out before it runs, so one command shakes one line and not the ones
    // after it.
    if (m_shakeAction && this->IsAlive()) std::exchange(m_shakeAction, nullptr)();
}

template <class T>
void UIDialogWindowBase<T>::Shake(const std::string& intensity, float seconds) {
    m_shakeTweener = Tween::Shake(*m_dialogWindowTransform, seconds, ShakeStrength(intensity));
}

template <class T>
bool UIDialogWindowBase<T>::IsNarratorNext() const {
    const Plot* next = StoryHandler::Of(*this)->nextPlot();
    return next && next->Actor && next->IsActor("narrator");
}

template <class T>
Task<bool> UIDialogWindowBase<T>::BringOn(int plotId, std::string name, std::string expression, std::string movement) {
    return AwaitStage(plotId, CharactersHandler::Instance()->ShowCharacter(name, expression, movement));
}

template <class T>
Task<bool> UIDialogWindowBase<T>::ClearStage(int plotId) {
    return AwaitStage(plotId, CharactersHandler::Instance()->HideCharacter());
}

template <class T>
Task<bool> UIDialogWindowBase<T>::AwaitStage(int plotId, Task<> movement) {
    try {
        co_await movement;
    } catch (const std::exception& error) {
        if (this->IsAlive()) Log::Error("Plot[{}]: {}", plotId, error.what());
    }
    // Asked again after the wait, since the window may have been destroyed during it.
    co_return this->IsAlive();
}

/// The forms are "shakes", "shakes strongly", "shakes for 2 seconds" and "shakes strongly for 2 seconds".
template <class T>
void UIDialogWindowBase<T>::RequestShake(const std::vector<std::string>& commandLine) {
    // "shakes strongly" has 2 words, "shakes for 2 seconds" 4, and "shakes strongly for 2 seconds"
    // 5. In both timed forms the number is the last word but one, at index 2 of 4 or 3 of 5. Other
    // counts are ignored.
    const std::size_t count = commandLine.size();
    const bool hasIntensity = count == 2 || count == 5;
    const bool hasSeconds = count == 4 || count == 5;
    if (count != 1 && !hasIntensity && !hasSeconds) return;
    // Captures copies of the words and flags, because the caller's list is gone by the time
    // ShowDialog runs this. A second command before the next line replaces the first.
    m_shakeAction = [=, this] {
        Shake(hasIntensity ? commandLine[1] : "normally",
              hasSeconds ? ParseFloat(commandLine[count - 2]) : kShakeSeconds);
    };
}

template <class T>
void UIDialogWindowBase<T>::Write(std::string text) {
    m_dialog = std::move(text);
    // Ends the previous line's routine, empties m_animLine for the new letters, and shows the new
    // text whole, which is all a rich text line needs.
    Finish();
    // Letters are wrapped in tags one by one, which would take the line's own tags apart.
    if (!IsRichText(m_dialog)) m_coroutineWriting = this->Start(AsyncWriting());
}

template <class T>
Routine UIDialogWindowBase<T>::AsyncWriting() {
    for (std::string& letter : Characters(m_dialog)) {
        // m_animLine was emptied by Write, so its size is the index of this letter: the first
        // starts at once, the one at index 100 after 1.1 seconds.
        const float delay = static_cast<float>(m_animLine.size()) * kLetterDelaySeconds;
        m_animLine.emplace_back(std::move(letter), kLetterFadeSeconds, delay, m_dialogLabel->color);
    }
    while (IsWriting()) {
        std::string text;
        for (const UIAnimatedWord& letter : m_animLine) text += letter.value;
        m_dialogLabel->SetText(std::move(text));
        co_await NextFrame();
    }
    // Replaces the tagged letters with the plain line and empties m_animLine.
    Finish();
}

template <class T>
bool UIDialogWindowBase<T>::IsWriting() const {
    // All letters fade for the same time and start in order, so the last one stands for the whole
    // line. With no letters, nothing is being written.
    return !m_animLine.empty() && m_animLine.back().alpha < UIAnimatedWord::kOpaque;
}

template <class T>
void UIDialogWindowBase<T>::Finish() {
    m_coroutineWriting.Stop();
    m_animLine.clear();
    m_dialogLabel->SetText(m_dialog);
}

// The member definitions are not in the header, so a further window type needs its own line here
// to link.
template class UIDialogWindowBase<UICharDialogWindow>;
template class UIDialogWindowBase<UIDialogWindow>;
template class UIDialogWindowBase<UINarratorDialogWindow>;

}  // namespace Tandrel::Story
