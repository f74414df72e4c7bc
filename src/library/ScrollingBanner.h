#pragma once

#include <optional>
#include <vector>

#include "engine/runtime/Component.h"

namespace Tandrel {
class EventTrigger;
class Image;
}  // namespace Tandrel

namespace Tandrel::Library {

class ScrollRectEx;

/// Turns a horizontal scroll view into a carousel: a drag slides it on by one page, and a row of dots shows which.
class ScrollingBanner : public Component {
public:
    void BindFields(Binder& binder) override;
    void ListOperations(Operations& operations) override;
    void OnCreate() override;
    void OnShow() override;
    void OnHide() override;

    void ButtonIndicator(int index);
    /// Sets the number of pages, and hides the dots that are left over.
    void ChangeBannerElement(int count);

private:
    void OnBeginDrag();
    void OnEndDrag();
    void SlideTo(int index);
    Routine AutoSnapping();
    void FinishSlide();
    Vec2 TargetPosition() const;
    void ChangeDotIndicator(int index) const;
    void EnableScrolling(bool on) const;

    bool m_isResetOnEnable = false;
    int m_bannerElementCount = 5;
    float m_elementSize = 1038;
    Ref<ScrollRectEx> m_scrollRectEx;
    Ref<Object> m_listTransform;
    Ref<EventTrigger> m_scrollbarTrigger;
    std::vector<Ref<Image>> m_dotIndicator;
    Color m_colorOn;
    Color m_colorOff;
    bool m_originalHori = true;
    bool m_originalVert = false;
    int m_targetIndex = 0;
    /// Where the strip was when the drag began; nothing for a drag that began during a slide.
    std::optional<float> m_startPos;
    bool m_isSnapping = false;
};

}  // namespace Tandrel::Library
