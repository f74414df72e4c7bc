/*
 * Offers debug operations that clear stored state, either the first-play mark alone or everything,
 * and one that plays a sound.
 */
#include "shop/debug/DebugReStart.h"

#include "core/account/StoredIdentity.h"
#include "core/app/AudioManager.h"
#include "core/app/PreferenceKeys.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Operations.h"

namespace Tandrel::Debug {

void DebugReStart::ListOperations(Operations& operations) {
    operations.Add("OnClickDebugRestart", this, &DebugReStart::OnClickDebugRestart);
    operations.Add("ClearPref", this, &DebugReStart::ClearPref);
    operations.Add("ButtonPlayAudio", this, &DebugReStart::ButtonPlayAudio);
}

void DebugReStart::OnClickDebugRestart() const {
    // The mark counts by its presence, so when it is missing there is nothing to reset and nothing
    // is logged.
    if (!Preferences::HasKey(App::Keys::kIsFirstPlay)) return;
    Log::Info("reset");
    Preferences::DeleteKey(App::Keys::kIsFirstPlay);
}

void DebugReStart::ClearPref() const {
    // The identity has its own deletion, made in addition to clearing the preferences, so both
    // calls are needed for a full reset.
    Account::StoredIdentity::Delete();
    Preferences::DeleteAll();
}

void DebugReStart::ButtonPlayAudio() const {
    App::AudioManager::instance->Play("adorable");
}

}  // namespace Tandrel::Debug
