#pragma once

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
    /// Whether its record has reached the disk. One that has not is owed all the same, and is sent only once it has.
    bool isKept = true;
};

/// Keeps on the device whatever has been paid for until the server has credited it, and sends what is left after that
/// player's next login and at each try of the account's schedule. It lives for the whole run.
class OwedCredits : public PlacedService<OwedCredits> {
public:
    /// The logged-in player or, without one, the player whom the device last logged in.
    static std::string CurrentPlayerId();
    /// They are on the disk when this returns, unless the disk refused them: then they are kept for this run, not
    /// kept, and written with the next save of what is owed that reaches the disk.
    static std::vector<OwedCredit> Record(const std::string& playerId, const std::vector<Item>& items);

    void OnCreate() override;

    /// Credits the item, strikes it off and stores the new balance in the user record, raising no event. Gives that
    /// balance; fails, leaving the item owed, when its player is not logged in, its record is not on the disk or the
    /// server does not confirm by `until`. When our server refuses it, it gets a new key for its next try; when no
    /// answer comes, the account's schedule tries again.
    Task<int> Send(OwedCredit credit, double until = Account::AccountHandler::kNoDeadline);

private:
    Fire SendAfterLogin();
    /// Repeats the logged-in player's exchanges in doubt, and sends what is owed to that player, at a try of the
    /// account's schedule.
    void SeeOwedThrough();
    /// Repeats the exchanges, then sends every credit owed to the logged-in player, each ending by `until`.
    Task<> SendWhatIsLeft(double until);

    std::set<std::string> m_keysOnTheirWay;
};

}  // namespace Tandrel::Store
