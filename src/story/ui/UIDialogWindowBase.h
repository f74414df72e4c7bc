#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/graphics/Sprite.h"
#include "engine/runtime/Tween.h"
#include "story/player/StoryHandler.h"
#include "story/ui/UIAnimatedWord.h"

namespace Tandrel {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace Tandrel

namespace Tandrel::Story {

/// A text box of the chapter screen. It writes a line letter by letter, and moves the story on when the reader taps the
/// written line. It also carries out "@dialog box" lines.
template <class T>
class UIDialogWindowBase : public SceneSingleton<T> {
public:
    enum class Position { TOP, MIDDLE, BOTTOM };

    void BindFields(Binder& binder) override;
    void ListOperations(Operations& operations) override;
    void OnCreate() override;

    virtual Fire OnDialogExecute(Plot plot) { return ShowDialog(std::move(plot)); }
    /// Taps the line away and disables the button, when there is one. A tap never cuts the writing short.
    void OnClick(Ref<Button> buttonNextPlot = nullptr);
    void Hide(StoryHandler::Caller caller = StoryHandler::Caller::current());
    void TestShake();

    /// Raised when a written line is tapped away, before the story moves on.
    Event<> onClickDialog;
    /// Only recorded: nothing places the window by it.
    Position position = Position::BOTTOM;

protected:
    static constexpr std::string_view kChoiceNarratorMarker = "!CHOICE Narrator!";

    virtual void OnPlotExecute(const Plot& plot);
    virtual void ExecuteCommand(const std::string& command, const std::vector<std::string>& commandLine);
    void SetPosition(Position newPosition, bool save);
    Fire ShowDialog(Plot plot);
    void Shake(const std::string& intensity, float seconds);

    /// Whether the story is on a narrator's line, and that is not its last.
    bool IsNarratorNext() const;
    /// These bring a character on for a line and send the one on stage off. The line is shown even when that fails, and
    /// they give false only when the chapter is gone by their end.
    Task<bool> BringOn(int plotId, std::string name, std::string expression, std::string movement);
    Task<bool> ClearStage(int plotId);

    SpritePtr bg_playerTag;
    SpritePtr bg_npcTag;
    Ref<Image> bg_nowTag;

private:
    Task<bool> AwaitStage(int plotId, Task<> movement);
    void RequestShake(const std::vector<std::string>& commandLine);
    void Write(std::string text);
    Routine AsyncWriting();
    bool IsWriting() const;
    void Finish();

    Ref<Text> m_dialogLabel;
    Ref<Object> m_dialogWindowTransform;
    Ref<CanvasGroup> m_canvasGroup;
    std::string m_dialog;
    RoutineHandle m_coroutineWriting;
    std::deque<UIAnimatedWord> m_animLine;
    Tween m_shakeTweener;
    /// Runs once this window has shown its next line.
    std::function<void()> m_shakeAction;
    /// False for a line that stays up behind an offer.
    bool m_shouldHide = true;
};

}  // namespace Tandrel::Story
