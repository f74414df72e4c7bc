#include "library/WaitingSign.h"

#include "core/app/LanguageDisplay.h"
#include "core/app/MultiLanguageManager.h"
#include "core/app/SceneController.h"
#include "engine/runtime/RunLocal.h"
#include "engine/runtime/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"

namespace Tandrel::Library {
namespace {

/// Over the loading screens, under which Play spends its ticket, and under the no-internet pop-up.
constexpr int kSortingOrder = 510;

struct Shown {
    int waiting = 0;
    Ref<Canvas> canvas;
    Ref<Text> sign;
    /// The loading screen covered the sign's place, so its tip says it instead.
    bool isOnLoadingScreen = false;
};

RunLocal<Shown> shown;

bool SayOnTheLoadingScreen(const std::string& text) {
    const auto scenes = App::SceneController::instance;
    if (!scenes || !scenes->GetLoadingState()) return false;
    scenes->HoldTip(text);
    shown->isOnLoadingScreen = true;
    return true;
}

void Show(const Object* screen, std::string_view key) {
    const std::string text = App::MultiLanguageManager::Translate(key);
    if (SayOnTheLoadingScreen(text)) return;
    if (!shown->canvas) shown->canvas = Canvas::Create("WaitingSigns", kSortingOrder);
    if (!shown->sign) {
        shown->sign = Template::Load("templates/library/WaitingSign").Instantiate<Text>(&shown->canvas->Owner());
    }
    // The sign keeps the text of its key in the reader's language, which may have changed since it was made.
    const Ref<App::LanguageDisplay> display = shown->sign->GetComponent<App::LanguageDisplay>();
    display->queryKey = key;
    display->ForceUpdateDisplay();
    Object& sign = shown->sign->Owner();
    View::SetShown(sign, true);
    sign.position = {};
    const Ref<Object> place = screen ? screen->Find(WaitingSign::kPlace) : nullptr;
    if (!place) return;
    const Ref<RectTransform> rect = sign.GetComponent<RectTransform>();
    // The move is measured from where the layout puts the sign, which must be up to date first.
    rect->Size();
    rect->MoveCenterTo(place->GetComponent<RectTransform>()->ScreenRect().Center());
}

}  // namespace

WaitingSign::WaitingSign(const Object* screen, std::string_view key) {
    ++shown->waiting;
    Log::Guarded([screen, key] { Show(screen, key); });
}

WaitingSign::~WaitingSign() {
    if (shown->waiting > 0) --shown->waiting;
    if (shown->waiting > 0) return;
    if (shown->sign) View::SetShown(shown->sign->Owner(), false);
    const auto scenes = App::SceneController::instance;
    if (std::exchange(shown->isOnLoadingScreen, false) && scenes) scenes->HoldTip({});
}

}  // namespace Tandrel::Library
