/*
 * Enters the core's account, app and file types in the catalogue that the caller passes, which is
 * where the whole effect lies, since the function keeps no state and returns nothing.
 */
#include "core/CoreCatalog.h"

#include "core/account/UILoginPage.h"
#include "core/account/UILogoutButton.h"
#include "core/app/AudioManager.h"
#include "core/app/FirstPlayManager.h"
#include "core/app/HashTagManager.h"
#include "core/app/InternetManager.h"
#include "core/app/LanguageController.h"
#include "core/app/LanguageDisplay.h"
#include "core/app/LanguageObj.h"
#include "core/app/LanguagePage.h"
#include "core/app/MultiLanguageManager.h"
#include "core/app/SceneController.h"
#include "core/app/SystemController.h"
#include "core/app/TouchEffectManager.h"
#include "core/files/AddressDeleteManager.h"
#include "core/files/BookCoverManager.h"
#include "core/files/CacheSystem.h"
#include "core/files/MiscAssetsBundleManager.h"
#include "core/files/TextureManager.h"

namespace Tandrel {

void AddCoreTypes(Catalog& catalog) {
    using namespace App;
    using namespace Files;

    // Types are template arguments here, so a new one needs its header above, and a misspelt one
    // does not compile.
    catalog.Add<Account::UILoginPage, Account::UILogoutButton>();
    catalog.Add<AudioManager, HashTagManager, InternetManager, SceneController, SystemController, TouchEffectManager>();
    catalog.Add<LanguageController, LanguageDisplay, LanguageObj, LanguagePage, MultiLanguageManager>();
    catalog.Add<AddressDeleteManager, BookCoverManager, CacheSystem, MiscAssetsBundleManager, TextureManager>();
    catalog.Add<FirstPlayManager>();
    // This names the type by a string, so the compiler does not notice when the class
    // `LanguageDisplay` is renamed and this is not.
    catalog.AddShorthand("key", "LanguageDisplay");
}

}  // namespace Tandrel
