#pragma once

#include <vector>

#include "engine/runtime/Component.h"

namespace Tandrel {
class RectTransform;
}

namespace Tandrel::Library {

/// A strip of tabs that, while it is not dragged, glides until the tab nearest its centre mark lies on the mark.
class UIShopBar : public Component {
public:
    void BindFields(Binder& binder) override;
    void ListOperations(Operations& operations) override;
    void OnFirstFrame() override;
    void OnUpdate() override;

    void StartDrag() { m_dragging = true; }
    void EndDrag() { m_dragging = false; }

private:
    /// Of two that are equally near, the later one.
    int NearestButton() const;

    Ref<Object> m_panel;
    std::vector<Ref<RectTransform>> m_bttn;
    Ref<RectTransform> m_center;
    bool m_dragging = false;
    int m_bttnDistance = 0;
};

}  // namespace Tandrel::Library
