/*
 * Offers the rating pop-up once, noted in the preferences, and saves the game on the way to the
 * home screen.
 */
#include "shop/store/ChapterExit.h"

#include "core/app/PreferenceKeys.h"
#include "core/app/SystemController.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Popup.h"
#include "library/UIMainScreen.h"
#include "shop/store/PreferenceKeys.h"

namespace Tandrel::Store::ChapterExit {

bool OfferRatingOnce() {
    if (Preferences::HasKey(Keys::kFirstShowRateUs)) return false;
    Popup::Get("UIPopupRateUs")->Show();
    Preferences::SetInt(Keys::kFirstShowRateUs, 1);
    return true;
}

void ReturnHome() {
    // The default of 1 means that only a stored 0, not a missing key, marks the first return. The
    // hub is told before the scene load begins.
    if (Preferences::GetInt(App::Keys::kFinishChapter1Once, 1) == 0) {
        Log::Info("FinishChapter1Once value: not");
        if (const auto hub = Library::UIMainScreen::instance) hub->firstTimeToHome = true;
    }
    App::SystemController::instance->SaveGameRecordAndLoadScene();
}

}  // namespace Tandrel::Store::ChapterExit
