#pragma once

#include <set>
#include <string>
#include <vector>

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
};

/// Keeps on the device whatever has been paid for until the server has credited it, and sends what is left after that
/// player's next login. It lives for the whole run.
class OwedCredits : public PlacedService<OwedCredits> {
public:
    /// The logged-in player or, without one, the player whom the device last logged in.
    static std::string CurrentPlayerId();
    /// They are on the disk when this returns.
    static std::vector<OwedCredit> Record(const std::string& playerId, const std::vector<Item>& items);

    void OnCreate() override;

    /// Credits the item, strikes it off and stores the new balance in the user record, raising no event. Gives that
    /// balance; fails, leaving the item owed, when its player is not logged in or the server does not confirm.
    Task<int> Send(OwedCredit credit);

private:
    Fire SendWhatIsLeft();

    std::set<std::string> m_keysOnTheirWay;
};

}  // namespace Tandrel::Store
