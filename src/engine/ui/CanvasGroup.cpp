/*
 * Binds the three settings, and switches them together so that an invisible group neither responds
 * nor blocks a finger.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/runtime/Binder.h"

namespace Tandrel {

void CanvasGroup::BindFields(Binder& binder) {
    binder.Field("alpha", alpha);
    binder.Field("interactable", interactable);
    binder.Field("blocksRaycasts", blocksRaycasts);
}

void CanvasGroup::SetVisible(bool isVisible) {
    alpha = isVisible ? 1 : 0;
    interactable = blocksRaycasts = isVisible;
}

}  // namespace Tandrel
