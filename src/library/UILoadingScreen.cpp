/*
 * Counts jobs in and out, and closes the overlay after a delay once they are done. `Show` opens a
 * job under a new id, and `UpdateProgress` feeds its row and the shared bar until the job reaches
 * 1 and leaves the map. When the finished count equals the opened count and no row is left, a
 * final sequence widens the bar to the full, hides the overlay and resets the counts.
 */
#include "library/UILoadingScreen.h"

#include <algorithm>
#include <cmath>

#include "core/app/InternetManager.h"
#include "engine/runtime/Binder.h"
#include "engine/runtime/Clock.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "library/UILoadingProgress.h"

namespace Tandrel::Library {
namespace {

constexpr float kFullWidth = 712;
constexpr float kLeastWidth = 30;
/// The text has room for two digits.
constexpr float kTopPercentage = 99;
constexpr float kPointsPerSecond = 1.5f;
/// With fewer jobs the total stays at nought until they are all done.
constexpr int kJobsForATotal = 3;
constexpr float kRefreshSeconds = 0.5f;

}  // namespace

void UILoadingScreen::BindFields(Binder& binder) {
    binder.Field("m_canvasGroup", m_canvasGroup);
    binder.Field("m_prefab", m_prefab);
    binder.Field("m_list", m_list);
    binder.Field("m_delayHide", m_delayHide);
    binder.Field("ProgressImage", m_progressImage);
    binder.Field("TipText", m_tipText);
}

int UILoadingScreen::Show(std::string label) {
    m_canvasGroup->SetVisible(true);
    // A hide still pending from earlier jobs would otherwise clear the row made below.
    StopFinalSequence();
    // The counter is not reset when the overlay closes, so an id from an earlier round does not
    // match a later job.
    const int id = m_uid++;
    m_progresses[id] = m_prefab.Instantiate<UILoadingProgress>(m_list.Get());
    m_progresses[id]->Set(id, std::move(label));
    ++m_maxItemCount;
    return id;
}

void UILoadingScreen::UpdateProgress(int id, float percentage) {
    const Ref<UILoadingProgress> row = m_progresses.at(id);
    // 0.5 gives 49.5, which is rounded to 50.
    const auto shown = static_cast<int>(std::nearbyint(percentage * kTopPercentage));
    row->UpdateProgress(shown);
    if (percentage < 1) return SimulateTotal(shown);

    row->Owner().Destroy();
    m_progresses.erase(id);
    // The count goes up before either test, so a job that ends while others are open is counted
    // too.
    if (++m_nowItemCount != m_maxItemCount || !m_progresses.empty()) return;
    Log::Error("m_progresses.Count : {}", m_progresses.size());
    Log::Error("nowItemCount : {}", m_nowItemCount);
    Log::Error("maxItemCount : {}", m_maxItemCount);
    Log::Error("-------------EndTotalTimeLoading----------------");
    StartFinalSequence();
}

void UILoadingScreen::OfflineUpdateProgress(int id, float) {
    m_progresses.at(id)->Owner().Destroy();
    m_progresses.erase(id);
    ++m_nowItemCount;
    StartFinalSequence();
}

void UILoadingScreen::SimulateTotal(int reported) {
    if (m_maxItemCount < kJobsForATotal) {
        m_nowPercentage = 0;
        return ShowPercentage(0);
    }
    // Each report adds the frame's time times 1.5, capped at the reported figure. From 40, with a
    // frame of 0.02 seconds, a report of 80 gives 40.03 and a report of 40 stays at 40.
    m_nowPercentage = std::min(static_cast<float>(reported), m_nowPercentage + Clock::DeltaTime() * kPointsPerSecond);
    ShowPercentage(m_nowPercentage);
    // At 50 the bar is 30 + 0.5 * 682 = 371 wide.
    m_progressImage->SetWidth(Lerp(kLeastWidth, kFullWidth, m_nowPercentage / 100));
}

void UILoadingScreen::ShowPercentage(float percentage) const {
    // Keeps the first two characters of the number: 42.50 gives "42", and 7.25 gives "7." and then
    // "7 ". This needs a value below 100.
    m_tipText->SetText("Loading..." + ReplaceAll(fmt::format("{:.2f}", percentage).substr(0, 2), ".", " ") + "%");
}

void UILoadingScreen::StartFinalSequence() {
    // `OfflineUpdateProgress` can come here again while a sequence is running, and the handles
    // hold only the latest one.
    StopFinalSequence();
    m_textRefresh = Start(IERefreshText());
    // Takes as long as the wait in `IEDelayHide`, so the bar is full about when the overlay hides.
    m_tweenerCore = Tween::Value(*this, m_progressImage->Size().x, kFullWidth, m_delayHide,
                                 [this](float width) { m_progressImage->SetWidth(width); });
    m_delayHideCoroutine = Start(IEDelayHide());
}

void UILoadingScreen::StopFinalSequence() const {
    m_delayHideCoroutine.Stop();
    m_textRefresh.Stop();
    m_tweenerCore.Kill();
}

Routine UILoadingScreen::IERefreshText() {
    // Has no end of its own; `StopFinalSequence` stops it.
    while (true) {
        // Reads the figure back from the bar while the tween widens it: 356 of 712 gives 49.5,
        // shown as 49.
        ShowPercentage(m_progressImage->Size().x / kFullWidth * kTopPercentage);
        App::InternetManager::instance->CheckInternetConnection(false);
        co_await Seconds(kRefreshSeconds);
    }
}

Routine UILoadingScreen::IEDelayHide() {
    Log::Error("--------------------DelayHide !!! ----------------------------");
    co_await Seconds(m_delayHide);
    m_canvasGroup->SetVisible(false);
    StopFinalSequence();
    // Comes after the tween is killed, which could otherwise set the width again.
    m_progressImage->SetWidth(0);
    m_maxItemCount = m_nowItemCount = 0;
    m_nowPercentage = 0;
    // Also drops jobs still open after `OfflineUpdateProgress`; a later report for one of them
    // throws.
    m_progresses.clear();
    m_list->DestroyChildren();
}

}  // namespace Tandrel::Library
