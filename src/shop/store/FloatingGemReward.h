#pragma once

#include <optional>
#include <vector>

#include "engine/runtime/Clock.h"
#include "shop/store/FloatingWidget.h"

namespace Tandrel {
class Button;
class Text;
}  // namespace Tandrel

namespace Tandrel::Store {

/// The home screen's gift of gems, which can be taken once on each visit to that screen.
class FloatingGemReward : public FloatingWidget {
public:
    /// Which face the panel shows.
    enum State { kReady = 0, kBlank = 1, kCoolingDown = 2 };

    static inline Ref<FloatingGemReward> instance;

    void BindFields(Binder& binder) override;
    void ListOperations(Operations& operations) override;
    void OnCreate() override;
    void OnShow() override;
    void OnUpdate() final;
    bool ReportsChanges() const final { return true; }

    void EnableAdUi(bool stat) const;
    void EnableButtons(bool stat) const;
    void ChangeUIState(int state);
    void RefreshUI();
    void ReadWatchADTime();
    void AssignWatchADTime() const;
    void WatchAdCallBack();

    void ButtonWatchAd();
    void ButtonClaimRewards();
    void ButtonClosePanel() const { EnableAdUi(false); }

private:
    void OnTap() override;

    std::vector<Ref<Button>> m_buttons;
    Ref<Object> m_mainContainer;
    Ref<Object> m_readyFace;
    Ref<Object> m_coolDownFace;
    Ref<Text> m_coolDownTimerText;
    Clock::WallTime m_nextWatchADTime;
    int m_currentUiState = kReady;
};

}  // namespace Tandrel::Store
