#pragma once

#include <string>

#include "core/api/Document.h"

namespace Tandrel::Account {

/// The player's record on the server.
struct User : Api::Document {
    User() = default;
    /// The record that a login or a link sends.
    explicit User(std::string loginPlatform, std::string providerId = {}, std::string providerToken = {});

    /// Throws for a reply without an id, which is somebody's error page and no user.
    void Read(const JsonReader& json);
    std::string ToJson() const;
    void Dispose() override {}

    /// "guest", "fb", "google" or "apple".
    std::string platform;
    /// The player's id at that provider.
    std::string pId;
    /// The provider's token when it is sent, and the server's when it is received.
    std::string accessToken;
    int gems = 0;
    int tickets = 0;
    int coins = 0;
};

/// An amount to add or spend, and in a reply the balance afterwards.
struct WalletAmount {
    /// Throws for a reply without an amount, which must not pass for a balance of 0.
    void Read(const JsonReader& json);
    std::string ToJson() const;

    int amount = 0;
};

using Gem = WalletAmount;
using Ticket = WalletAmount;
using Coin = WalletAmount;

}  // namespace Tandrel::Account
