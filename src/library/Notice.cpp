#include "library/Notice.h"

#include "core/app/MultiLanguageManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Popup.h"

namespace Tandrel::Library {
namespace {

/// Over the offers and rewards, whose failures it also explains.
constexpr int kSortingOrder = 380;

Ref<Canvas> canvas;
Ref<Popup> popup;

}  // namespace

void ShowNotice(std::string_view key) {
    if (!canvas) canvas = Canvas::Create("Notices", kSortingOrder);
    if (!popup || popup->IsBeingDestroyed()) {
        popup = Popup::Get("UIPopupNotice");
        popup->Owner().SetParent(canvas->Owner());
    }
    popup->SetLabelsTexts({App::MultiLanguageManager::Translate(key)});
    popup->Show();
}

}  // namespace Tandrel::Library
