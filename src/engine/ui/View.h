#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"

namespace Tandrel {

/// Eases its object in whenever that becomes active, and on `Hide` eases it out before switching it off.
class View : public Component {
public:
    enum class Motion { Fade, Grow, Rise };

    /// Shows or hides any object, through its view if it has one.
    static void SetShown(Object& object, bool isShown);

    void BindFields(Binder& binder) override;
    void ListOperations(Operations& operations) override;
    void OnShow() override;
    void OnUpdate() override;
    void OnHide() override;

    void Show();
    /// From now on nothing in it answers a tap.
    void Hide();
    /// Whether it is all the way in.
    bool IsVisible() const { return m_isWanted && m_progress >= 1; }
    /// Whether it is all the way out.
    bool IsHidden() const { return !m_isWanted && m_progress <= 0; }

    /// Raised when `Hide` has run its course.
    Event<> onHidden;

protected:
    /// Makes it unseen and untouchable at once, while its object stays active.
    void Conceal();

    Motion m_motion = Motion::Fade;

private:
    void Apply();
    void FinishHiding();

    float m_seconds = 0.22f;
    float m_progress = 0;
    bool m_isWanted = false;
};

}  // namespace Tandrel
