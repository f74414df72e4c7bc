#pragma once

#include <limits>
#include <memory>
#include <optional>

#include "core/utility/PlacedService.h"
#include "engine/runtime/Task.h"

namespace Tandrel {
class Button;
}
namespace Tandrel::Content {
struct OfflineBook;
}

namespace Tandrel::App {

/// Prepares a first run, which lasts until the player has played, bought or linked something: it brings a new guest's
/// wallet down to its starting amounts and offers a first story. A cut of the wallet that was not confirmed is made
/// again after each later login of that player and at each try of the account's schedule, and counts once. It comes
/// with the home screen and lives from then on.
class FirstPlayManager : public PlacedService<FirstPlayManager> {
public:
    /// Ends the first run, so that later launches keep this player.
    static void SetNotFirstPlay();

    void BindFields(Binder& binder) override;
    void ListOperations(Operations& operations) override;
    void OnCreate() override;

    void OnClick_DisableOfflineBookBtn();

    bool isFirstPlay = true;

private:
    Fire PrepareFirstRun();
    /// Takes the surplus of the first player who logs in during a first run and, at any later call, what of a
    /// player's surplus may not have been taken yet. A call while a cut is on its way waits for that one.
    /// A repeat that is not heard by `until` leaves that cut in doubt.
    Task<> CutSurplus(double until = std::numeric_limits<double>::infinity());
    Task<> Cut(std::string playerId, bool isWhole, double until);

    Ref<Object> m_firstPlayUI;
    Ref<Button> m_offlineBookBtn1;
    Ref<Button> m_offlineBookBtn2;
    Ref<Button> m_offlineBookBtn3;
    std::shared_ptr<const Content::OfflineBook> offlineBook;
    std::optional<Task<>> m_cut;
    bool m_isCutDue = false;
};

}  // namespace Tandrel::App
