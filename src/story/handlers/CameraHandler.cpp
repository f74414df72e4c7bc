/*
 * Shakes, pans and zooms the camera for "@camera" lines, and plays animation clips on it.
 * OnPlotExecute hands a line to ExecuteCommand, which picks a parser by the first word; the parser
 * picks the form by the number of words and waits for the movement. The tweens kept as members let
 * a click on a dialog window cut a movement short. When the background or another stage handler
 * reports a fade-out, the camera jumps back to the middle.
 */
#include "story/handlers/CameraHandler.h"

#include <cmath>

#include "engine/graphics/Animator.h"
#include "engine/runtime/Binder.h"
#include "engine/ui/Canvas.h"
#include "story/handlers/BackgroundHandler.h"
#include "story/handlers/RequisiteHandler.h"
#include "story/handlers/StageLine.h"
#include "story/handlers/VfxHandler.h"
#include "story/ui/UICharDialogWindow.h"
#include "story/ui/UINarratorDialogWindow.h"

namespace Tandrel::Story {
namespace {

// These index m_camPos, so the three anchors must be bound in the order left, middle, right.
constexpr std::size_t kLeft = 0;
constexpr std::size_t kMiddle = 1;
constexpr std::size_t kRight = 2;

constexpr float kShakeSeconds = 0.5f;
constexpr double kPauseAfterShake = 0.25;
constexpr float kPanSeconds = 1.5f;
constexpr float kSweepSeconds = 0.8f;
constexpr float kZoomSeconds = 1.5f;

/// In world units; 0 for a word that is no intensity.
float ShakeStrength(std::string_view intensity) {
    if (intensity == "slightly") return 0.1f;
    if (intensity == "normally") return 0.5f;
    return intensity == "strongly" ? 1 : 0;
}

// Any word but "right", "top" and "down" aims at the left, "left" itself included.
Vec2 ZoomTarget(std::string_view posKey) {
    if (posKey == "right") return {0.5f, -0.5f};
    if (posKey == "top") return {0, 0.75f};
    if (posKey == "down") return {0, -1};
    return {-0.5f, -0.5f};
}

// A smaller orthographic size shows less of the scene, so "more" at 3 comes closer than "less" at
// 4. Any other word gives the resting size.
float ZoomSize(std::string_view zoom) {
    if (zoom == "less") return 4;
    return zoom == "more" ? 3 : Camera::kRestingSize;
}

float ParseSeconds(const std::string& word) {
    const float seconds = ParseFloat(word);
    // NaN and infinity are turned away too, as neither can be waited for. Zero passes.
    if (!std::isfinite(seconds) || seconds < 0) throw std::invalid_argument(word + " is no length of time");
    return seconds;
}

}  // namespace

void CameraHandler::BindFields(Binder& binder) {
    binder.Field("m_camTrans", m_camTrans);
    binder.Field("m_camPos", m_camPos);
    binder.Field("uiCanvas", uiCanvas);
    binder.Field("m_camAnim", m_camAnim);
    binder.Field("m_cam", m_cam);
    // The anchors are indexed without a check later on, so a wrong number has to be caught here.
    if (m_camPos.size() != kRight + 1) binder.FailField("m_camPos", "expected three anchors");
}

void CameraHandler::OnCreate() {
    StoryHandler::Subscribe(this, &CameraHandler::OnPlotExecute);
    UINarratorDialogWindow::Instance()->onClickDialog.Add(this, &CameraHandler::OnClickDialog);
    UICharDialogWindow::Instance()->onClickDialog.Add(this, &CameraHandler::OnClickDialog);
    BackgroundHandler::Instance()->onCmdFadedOut.Add(this, &CameraHandler::OnCmdFadedOut);
    RequisiteHandler::Instance()->onCmdFadedOut.Add(this, &CameraHandler::OnCmdFadedOut);
    VfxHandler::Instance()->onCmdFadedOut.Add(this, &CameraHandler::OnCmdFadedOut);
}

/// The forms are "shakes", "shakes strongly", "shakes for 2 seconds" and "shakes strongly for 2 seconds".
Task<> CameraHandler::DoShakeCommand(Words commandLine) {
    // In "shakes strongly for 2 seconds", five words, the strength is word 1 and the time word 3,
    // counted from 0. Without a strength the time moves to word 2.
    switch (commandLine.size()) {
        case 1: co_return co_await Shake("normally", kShakeSeconds);
        case 2: co_return co_await Shake(commandLine[1], kShakeSeconds);
        case 4: co_return co_await Shake("normally", ParseSeconds(commandLine[2]));
        case 5: co_return co_await Shake(commandLine[1], ParseSeconds(commandLine[3]));
    }
}

/// The forms are "pans across", "pans to left", "pans to cg NAME" and "pans to cg ended".
Task<> CameraHandler::DoPanCommand(Words commandLine) {
    if (commandLine.size() == 1) throw std::invalid_argument("the pan has no aim");
    if (commandLine.size() == 2) {
        // Out to the left and back to the middle, 0.8 seconds each way, so the line takes 1.6
        // seconds.
        co_await PanTo(kLeft, kSweepSeconds);
        co_return co_await PanTo(kMiddle, kSweepSeconds);
    }
    // The aim may be in any case, but the clip's name below is used as written, because it becomes
    // part of an asset key.
    const std::string aim = ToLower(commandLine[2]);
    if (aim == "left") co_await PanTo(kLeft, kPanSeconds);
    if (aim == "middle") co_await PanTo(kMiddle, kPanSeconds);
    if (aim == "right") co_await PanTo(kRight, kPanSeconds);
    if (aim != "cg") co_return;
    if (commandLine.size() == 3) throw std::invalid_argument("the clip has no name");
    if (commandLine[3] == "ended") co_return co_await EndClip();
    co_await PlayClip(commandLine[3]);
}

/// The forms are "zooms back", "zooms to top" and "zooms in 2 seconds to top"; the last two may have "more" put in.
Task<> CameraHandler::DoZoomCommand(Words commandLine) {
    // "zooms more to top" has four words, with the size at 1 and the aim at 3. "zooms more in 2
    // seconds to top" has seven, with the time at 3 and the aim at 6. A form without a time passes
    // 0, which means no wait.
    switch (commandLine.size()) {
        case 2: co_return co_await ZoomReset();
        case 3: co_return co_await Zoom(commandLine[2], "less", 0);
        case 4: co_return co_await Zoom(commandLine[3], commandLine[1], 0);
        case 6: co_return co_await Zoom(commandLine[5], "less", ParseSeconds(commandLine[2]));
        case 7: co_return co_await Zoom(commandLine[6], commandLine[1], ParseSeconds(commandLine[3]));
    }
}

Task<> CameraHandler::Shake(std::string intensity, float seconds) {
    if (const float strength = ShakeStrength(intensity); strength > 0) {
        // A shake comes to rest where it began, which must not be in the middle of another's swing.
        if (m_shakeTweener) m_shakeTweener->Complete();
        m_shakeTweener = Tween::Shake(*m_camTrans, seconds, strength);
    }
    // This waits on a copy, since a click may empty the member in the meantime. If there has been
    // no shake at all, an empty tween stands in.
    co_await m_shakeTweener.value_or(Tween());
    co_await RealSeconds(kPauseAfterShake);
}

// The seconds are how long the story waits, not how fast the camera moves: with 2 the line takes 2
// seconds, with 0 it ends at once, and the movement takes 1.5 either way. These tweens are not
// kept, so a click does not find them.
Task<> CameraHandler::Zoom(std::string posKey, std::string zoom, float seconds) {
    Resize(ZoomSize(zoom));
    Tween::Move(*m_camTrans, ZoomTarget(posKey), kZoomSeconds);
    if (seconds > 0) co_await RealSeconds(seconds);
}

Task<> CameraHandler::ZoomReset() {
    // A click that cancelled an earlier reset has left this set.
    m_isZoomCancelled = false;
    m_zoomTweener = Resize(Camera::kRestingSize);
    m_zoomMoveTweener = Tween::Move(*m_camTrans, m_camPos[kMiddle]->position, kZoomSeconds);
    // Checked frame by frame rather than awaited, so that a click can end the wait. The exception
    // ends only the wait; the two tweens are not stopped by it.
    while (m_zoomTweener.IsActive() || m_zoomMoveTweener.IsActive()) {
        co_await NextFrame();
        if (m_isZoomCancelled) throw std::runtime_error("Zoom has been cancelled.");
    }
}

void CameraHandler::TestShake() {
    Shake("normally", kShakeSeconds);
}

void CameraHandler::OnPlotExecute(const Plot& plot) {
    if (!plot.IsCommand("@camera")) return;
    // There the characters handler moves the story on as the shake begins.
    if (StoryHandler::Of(*this)->IsBuiltIn() && plot.Line && plot.Words()[0] == "shakes") {
        StageLine::Succeeds(this, plot.id, ExecuteCommand(plot));
    } else {
        StageLine::AdvanceAfter(this, plot.id, ExecuteCommand(plot));
    }
}

Task<> CameraHandler::ExecuteCommand(Plot plot) {
    const Words words = plot.Words();
    if (words[0] == "zooms") co_return co_await DoZoomCommand(words);
    // Malformed lines are turned away before the canvas is touched.
    if (words[0] != "shakes" && words[0] != "pans") StageLine::ThrowMalformed(plot);

    // In world space the canvas stays put while the camera moves, so the interface shakes and pans
    // with the picture. The guard puts it back however the command ends, also by an exception, and
    // holds its own reference because the canvas may be gone by then.
    uiCanvas->SetRenderMode(Canvas::RenderMode::WorldSpace);
    const Finally restoreCanvas([canvas = uiCanvas] {
        if (canvas) canvas->SetRenderMode(Canvas::RenderMode::ScreenSpace);
    });
    if (words[0] == "shakes") co_return co_await DoShakeCommand(words);
    co_await DoPanCommand(words);
}

Task<> CameraHandler::PanTo(std::size_t anchor, float seconds) {
    m_panTweener = Tween::Move(*m_camTrans, m_camPos[anchor]->position, seconds);
    co_await m_panTweener;
}

// Ends one frame after the clip is triggered, so the story goes on while it plays; a later "pans
// to cg ended" takes it down. A clip that is not found is logged, and the line ends normally.
Task<> CameraHandler::PlayClip(std::string name) {
    const auto clip = co_await AssetDelivery::Load<AnimatorController>(StoryHandler::Of(*this)->bookId + "/" + name);
    if (!clip) co_return Log::Error("Could not find the clip file {}", name);
    m_camAnim->SetOverride(clip);
    m_camAnim->SetTrigger("Play");
    co_await NextFrame();
}

Task<> CameraHandler::EndClip() {
    const Ref<RequisiteHandler> props = RequisiteHandler::Instance();
    // A clip that is still playing would put its pictures back.
    m_camAnim->SetEnabled(false);
    // The two layers fade one after the other, and the animator is enabled again only when both
    // are done.
    co_await BackgroundHandler::Instance()->FadeOut();
    co_await props->FadeOut();
    m_camAnim->SetEnabled(true);
    m_camAnim->SetTrigger("Stop");
}

Tween CameraHandler::Resize(float size) const {
    Camera& camera = *m_cam;
    return Tween::Value(camera, camera.orthographicSize, size, kZoomSeconds,
                        [&camera](float value) { camera.orthographicSize = value; });
}

// One click cuts short one movement at most, looked for in the order shake, pan, reset of the
// zoom.
void CameraHandler::OnClickDialog() {
    if (m_shakeTweener) {
        // The member is emptied before the kill. A killed shake stops in mid-swing, unlike a
        // completed one, so the camera is put back in the middle.
        std::exchange(m_shakeTweener, std::nullopt)->Kill();
        OnCmdFadedOut();
    } else if (m_panTweener.IsActive()) {
        m_panTweener.Complete();
    } else if (m_zoomTweener.IsActive() || m_zoomMoveTweener.IsActive()) {
        m_isZoomCancelled = true;
    }
}

// This is a jump without a tween, and it leaves the zoom size as it is.
void CameraHandler::OnCmdFadedOut() const {
    m_camTrans->position = m_camPos[kMiddle]->position;
}

}  // namespace Tandrel::Story
