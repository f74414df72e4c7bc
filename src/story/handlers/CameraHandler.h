#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/Tween.h"
#include "story/player/StoryHandler.h"

namespace Tandrel {
class Animator;
class Camera;
class Canvas;
}  // namespace Tandrel

namespace Tandrel::Story {

/// Shakes, pans and zooms the camera and plays its clips, for "@camera" lines. The camera stays where a line leaves it,
/// until a picture fades out or the reader taps a line away after a shake. It lives with the chapter screen.
class CameraHandler : public Component {
public:
    using Words = std::vector<std::string>;

    void BindFields(Binder& binder) override;
    void OnCreate() override;

    /// Each takes all the words of its line, and fails for a number or a word that the line lacks.
    Task<> DoShakeCommand(Words commandLine);
    Task<> DoPanCommand(Words commandLine);
    Task<> DoZoomCommand(Words commandLine);

    Task<> Shake(std::string intensity, float seconds);
    /// Ends after `seconds`, while the zoom goes on by itself.
    Task<> Zoom(std::string posKey, std::string zoom, float seconds);
    Task<> ZoomReset();
    void TestShake();

private:
    void OnPlotExecute(const Plot& plot);
    Task<> ExecuteCommand(Plot plot);
    Task<> PanTo(std::size_t anchor, float seconds);
    Task<> PlayClip(std::string name);
    Task<> EndClip();
    Tween Resize(float size) const;
    void OnClickDialog();
    void OnCmdFadedOut() const;

    Ref<Object> m_camTrans;
    /// Left, middle and right.
    std::vector<Ref<Object>> m_camPos;
    /// The dialog windows' canvas, which moves with the scene during a shake or a pan.
    Ref<Canvas> uiCanvas;
    Ref<Animator> m_camAnim;
    Tween m_panTweener;
    /// Stays set after its end, until a line is tapped away.
    std::optional<Tween> m_shakeTweener;
    Ref<Camera> m_cam;
    Tween m_zoomTweener;
    Tween m_zoomMoveTweener;
    bool m_isZoomCancelled = false;
};

}  // namespace Tandrel::Story
