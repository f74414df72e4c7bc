#include "library/Notice.h"

#include "core/app/MultiLanguageManager.h"
#include "engine/ui/Popup.h"

namespace Tandrel::Library {

void ShowNotice(std::string_view key) {
    const Ref<Popup> popup = Popup::Get("UIPopupNotice");
    popup->SetLabelsTexts({App::MultiLanguageManager::Translate(key)});
    popup->Show();
}

}  // namespace Tandrel::Library
