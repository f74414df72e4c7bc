#pragma once

#include "engine/ui/ScrollView.h"

namespace Tandrel::Library {

/// A scroll view that hands a drag across its direction to its ancestors. A plain one need not, but here an event
/// trigger on the same object draws every drag to it.
class ScrollRectEx : public ScrollView {
public:
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

private:
    bool m_routeToParent = false;
};

}  // namespace Tandrel::Library
