#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "drive/TemporaryFolder.h"
#include "server/LocalServer.h"
#include "support/Interceptor.h"

namespace Tandrel {

/// A player's way past everything that costs something: launch, Play, a paid choice, a paid style, a purchase and an
/// exchange. It has a phone and a server of its own, and is played by the commands of docs/driving.md, so the game may
/// run in any process. The player tries again after a failure, and in a new run picks up where the last one ended.
class Journey {
public:
    /// What the player goes through.
    enum class Route {
        /// Everything that costs something, as above.
        Everything,
        /// Play, then a paid choice whose spend is made while its replies are lost, and the free option in its place,
        /// which undoes the spend.
        Undo,
    };

    /// Carries out one command, and gives its answer.
    using Game = std::function<std::string(const std::string& command)>;

    static constexpr int kChoiceCost = 15;
    static constexpr int kStyleCost = 12;

    explicit Journey(Route route = Route::Everything);

    /// These throw when the player cannot go on.
    void Travel(const Game& game);
    /// Only launches, and gives the `state` of the home screen once the player is logged in.
    nlohmann::json Arrive(const Game& game);
    /// Checks the wallet in that `state` after a whole journey: nothing was charged twice, and every purchase and
    /// credit arrived once. Each tap of the single exchange is an exchange of its own, so one whose spend got no answer
    /// is followed by a second tap, and both count.
    static void ExpectEverythingCountedOnce(const nlohmann::json& state, int exchanges = 1);
    /// Arrives, and expects the undo to have given back all that the choice took, once the wallet has answered.
    void ExpectTheChoiceUndone(const Game& game);

    const Route route;
    const TemporaryFolder phone;
    const TemporaryFolder serverFolder;
    Server::LocalServer server;
    Interceptor requests;

private:
    nlohmann::json Ask(const std::string& command);
    bool Has(const std::string& preference);
    /// Taps the first target that can be tapped, over and over, and closes whatever gets in the way.
    void TapUntil(const std::function<bool()>& condition, const std::vector<std::string>& targets);
    void TapUntil(const std::function<bool()>& condition, const std::function<bool()>& tap);
    /// Taps the button whose label is this text.
    bool TapLabel(std::string_view text);
    void TakeAnotherOption();

    /// The game that `Travel` or `Arrive` is playing.
    const Game* m_game = nullptr;
};

}  // namespace Tandrel
