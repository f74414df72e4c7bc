#pragma once

#include <map>
#include <string>

#include "core/utility/PlacedService.h"
#include "engine/runtime/Template.h"
#include "engine/runtime/Tween.h"

namespace Tandrel {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace Tandrel

namespace Tandrel::Library {

class UILoadingProgress;

/// An overlay that lists jobs by name above one bar, for the whole run. The game's own loading jobs show on
/// `SceneController`'s screen instead.
class UILoadingScreen : public PlacedService<UILoadingScreen> {
public:
    void BindFields(Binder& binder) override;
    void OnCreate() override { ClaimInstance({}, SecondCopy::DestroysComponent); }

    /// Opens a job and gives its id.
    int Show(std::string label);
    /// 1 or more completes the job. Both throw for an id that is not open.
    void UpdateProgress(int id, float percentage);
    /// Completes the job, and closes the overlay whatever else is open.
    void OfflineUpdateProgress(int id, float percentage);

private:
    void SimulateTotal(int reported);
    void ShowPercentage(float percentage) const;
    void StartFinalSequence();
    void StopFinalSequence() const;
    Routine IERefreshText();
    Routine IEDelayHide();

    std::map<int, Ref<UILoadingProgress>> m_progresses;
    Ref<CanvasGroup> m_canvasGroup;
    Template m_prefab;
    Ref<Object> m_list;
    float m_delayHide = 3;
    int m_uid = 0;
    RoutineHandle m_delayHideCoroutine;
    RoutineHandle m_textRefresh;
    Ref<RectTransform> m_progressImage;
    Ref<Text> m_tipText;
    Tween m_tweenerCore;
    int m_maxItemCount = 0;
    int m_nowItemCount = 0;
    float m_nowPercentage = 0;
};

}  // namespace Tandrel::Library
