#pragma once

#include "core/utility/PlacedService.h"

namespace Tandrel::Launch {

/// The launch sequence: music, login, the first-launch events and the two bundles, and the way from the start button to
/// the home screen. It lives for the whole run.
class MainGameFlow : public PlacedService<MainGameFlow> {
public:
    void ListOperations(Operations& operations) override;
    void OnCreate() override;
    void OnFirstFrame() override;

    void ButtonPressToStart();

private:
    static Routine IELoginWhenOnline();
    static Routine IEStart();

    /// As it was stored when this run began.
    int recordedFirstPlayyAnalytics = 0;
};

}  // namespace Tandrel::Launch
