/*
 * Decides once, when a drag begins, whether it belongs to this view or to its ancestors, and sends
 * the rest of that drag the same way.
 */
#include "library/ScrollRectEx.h"

#include <cmath>
#include <utility>

namespace Tandrel::Library {

void ScrollRectEx::OnBeginDrag(const PointerEvent& event) {
    const float across = std::abs(event.delta.x);
    const float down = std::abs(event.delta.y);
    // In a view that only scrolls horizontally, a first movement of (3, 10) goes to the ancestors;
    // (10, 3) or an exact diagonal stays here.
    m_routeToParent = (!horizontal && across > down) || (!vertical && across < down);
    m_routeToParent ? SendToAncestors(&PointerHandler::OnBeginDrag, event) : ScrollView::OnBeginDrag(event);
}

void ScrollRectEx::OnDrag(const PointerEvent& event) {
    m_routeToParent ? SendToAncestors(&PointerHandler::OnDrag, event) : ScrollView::OnDrag(event);
}

void ScrollRectEx::OnEndDrag(const PointerEvent& event) {
    const bool wasRouted = std::exchange(m_routeToParent, false);
    wasRouted ? SendToAncestors(&PointerHandler::OnEndDrag, event) : ScrollView::OnEndDrag(event);
}

}  // namespace Tandrel::Library
