#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/account/AccountHandler.h"
#include "core/utility/PlacedService.h"
#include "shop/store/Rewards.h"

namespace Tandrel {
class JsonReader;
}

namespace Tandrel::Store {

/// One item that a player has paid for.
struct OwedCredit {
    void Read(const JsonReader& json);

    /// Empty when the device knew no player yet; it then goes to the next one who logs in.
    std::string playerId;
    Item item;
    /// Makes the server count it once, however often it is sent.
    std::string idempotencyKey;
    /// Whether its record has reached the disk. One that has not is pending: each frame tries its save again, and it is
    /// sent once that reaches the disk, in the same run.
    bool isKept = true;
};

/// Keeps on the device whatever has been paid for until the server has credited it, and sends what is left after that
/// player's next login and at each try of the account's schedule. A credit is written by a checked save, together
/// with the end of the payment in doubt that it follows, or not at all: until that save reaches the disk, the credit is
/// pending, and that payment stays in doubt on the disk. It lives for the whole run.
class OwedCredits : public PlacedService<OwedCredits> {
public:
    /// The logged-in player or, without one, the player whom the device last logged in.
    static std::string CurrentPlayerId();
    /// They are on the disk when this returns, with the end of the doubt of the payment for `doubt`, if one is named
    /// (`AccountHandler::DoubtEnd::WithCallersRecord`). When the disk refuses them, they are pending.
    static std::vector<OwedCredit> Record(const std::string& playerId, const std::vector<Item>& items,
                                          const std::string& doubt = {});
    /// The credit that is pending with the end of the doubt of the payment for that purpose. A repeat of that payment
    /// meanwhile would record it twice.
    static std::optional<OwedCredit> PendingFor(const std::string& doubt);

    void OnCreate() override;
    void OnUpdate() override;
    bool ReportsChanges() const final { return true; }
    void OnPause() override;
    void OnQuit() override;

    /// Credits the item, strikes it off and stores the new balance in the user record, raising no event. Gives that
    /// balance; fails, leaving the item owed, when its player is not logged in, its record is not on the disk or the
    /// server does not confirm by `until`. When our server refuses it, it gets a new key for its next try; when no
    /// answer comes, the account's schedule tries again.
    Task<int> Send(OwedCredit credit, double until = Account::AccountHandler::kNoDeadline);

private:
    /// Tries the save of the pending credits once more, and sends those that reached the disk.
    void KeepPending();
    Fire SendAfterLogin();
    /// Repeats the logged-in player's exchanges and undone payments in doubt, and sends what is owed to that player, at
    /// a try of the account's schedule.
    void SeeOwedThrough();
    /// Repeats the exchanges and the undone payments, then sends every credit owed to the logged-in player, each
    /// ending by `until`.
    Task<> SendWhatIsLeft(double until);
    /// Those that are still owed to the logged-in player and not on their way, one by one.
    Task<> SendEach(std::vector<OwedCredit> credits, double until);
    Fire SendKept(std::vector<OwedCredit> credits);

    std::set<std::string> m_keysOnTheirWay;
};

}  // namespace Tandrel::Store
