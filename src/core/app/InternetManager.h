#pragma once

#include "core/utility/PlacedService.h"
#include "engine/runtime/Task.h"

namespace Tandrel::App {

/// Says whether the device has a network, and shows the no-internet pop-up when it has none. It lives for the whole
/// run.
class InternetManager : public PlacedService<InternetManager> {
public:
    void BindFields(Binder& binder) override;
    void ListOperations(Operations& operations) override;
    void OnCreate() override;

    /// With `reloadOverride`, a check that succeeds on the home screen loads that screen again.
    bool CheckInternetConnection(bool reloadOverride);
    void ButtonRetry();
    bool ReadInternetStatus() const { return internetConnected; }

    /// For a server that does not answer although there is a network: shows the pop-up, and ends when a check has taken
    /// it away.
    Task<> OfferRetry();

    /// The result of the latest check.
    bool internetConnected = false;

private:
    void ShowPopup();
    Routine IERetry();

    Ref<Object> m_canvas;
    Ref<Object> m_window;
};

}  // namespace Tandrel::App
