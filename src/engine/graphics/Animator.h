#pragma once

#include <string>
#include <string_view>

#include "engine/graphics/AnimatorController.h"
#include "engine/runtime/Component.h"

namespace Tandrel {

/// Plays the states of a controller on its object and that object's descendants. A state writes only the properties it
/// has tracks for, and leaves them alone once it has played. Hiding the object takes it back to the first state.
class Animator : public Component {
public:
    void BindFields(Binder& binder) override;
    void ListOperations(Operations& operations) override;
    void OnShow() override;
    void OnUpdate() final;
    bool ReportsChanges() const final { return true; }
    void OnHide() override { m_stateName.clear(); }

    /// Each of these logs a warning for a name that the controller lacks.
    void SetTrigger(const std::string& trigger);
    void Play(const std::string& stateName);

    bool IsInState(std::string_view stateName) const { return m_stateName == stateName; }
    /// How many times the current state has played: 1 or more at its end.
    float NormalizedTime() const;

    /// From now on, a state of `clips` is played in place of the controller's state of the same name. Null ends that.
    void SetOverride(AnimatorControllerPtr clips) { m_override = std::move(clips); }

private:
    const AnimatorController::State* CurrentClip() const;
    void Pose();

    AnimatorControllerPtr m_controller;
    AnimatorControllerPtr m_override;
    std::string m_stateName;
    float m_time = 0;
    bool m_isAtRest = false;
};

}  // namespace Tandrel
