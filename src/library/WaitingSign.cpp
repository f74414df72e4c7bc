#include "library/WaitingSign.h"

#include "core/app/MultiLanguageManager.h"
#include "engine/runtime/RunLocal.h"
#include "engine/runtime/Template.h"
#include "engine/ui/Canvas.h"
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
};

RunLocal<Shown> shown;

void Show() {
    if (!shown->canvas) shown->canvas = Canvas::Create("WaitingSigns", kSortingOrder);
    if (!shown->sign) {
        shown->sign = Template::Load("templates/library/WaitingSign").Instantiate<Text>(&shown->canvas->Owner());
    }
    // The reader may have chosen another language since it was made.
    shown->sign->SetText(App::MultiLanguageManager::Translate("Wallet_Waiting"));
    View::SetShown(shown->sign->Owner(), true);
}

}  // namespace

WaitingSign::WaitingSign() {
    ++shown->waiting;
    Log::Guarded(Show);
}

WaitingSign::~WaitingSign() {
    if (shown->waiting > 0) --shown->waiting;
    if (shown->waiting == 0 && shown->sign) View::SetShown(shown->sign->Owner(), false);
}

}  // namespace Tandrel::Library
