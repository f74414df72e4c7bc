#pragma once

#include "core/utility/PlacedService.h"

namespace Tandrel {
class Text;
}

namespace Tandrel::Launch {

/// Shows the game's version, and the force-update pop-up when the remote configuration asks for a newer one. It lives
/// for the whole run.
class VersionManager : public PlacedService<VersionManager> {
public:
    void BindFields(Binder& binder) override;
    void ListOperations(Operations& operations) override;
    void OnCreate() override { ClaimInstance(); }
    void OnFirstFrame() override;

    void ButtonUpdateNow();
    /// Writes the version label again in the language now chosen.
    void ForceUpdateDisplay();

    bool versionSupported = false;

private:
    void CheckVersion();

    Ref<Object> forceUpdatePopup;
    Ref<Text> versionDebugText;
    Ref<Text> versionText;
};

}  // namespace Tandrel::Launch
