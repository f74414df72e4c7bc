#pragma once

#include <string>
#include <vector>

#include "shop/store/OwedCredits.h"

/// The steps from a completed purchase to the wallet, which the purchase handlers put together in their own orders.
namespace Tandrel::Store::Fulfilment {

/// Tells the attribution and social services, with the price in US dollars. An error is logged.
void Report(const std::string& productId);
/// Notes that the welcome or the combo pack has been bought, if it is one of them.
void MarkPurchased(const std::string& productId);

/// Writes down what a purchase is owed. That also ends the first run, since the next launch must find this player.
std::vector<OwedCredit> Owe(const std::vector<Item>& items);
/// Credits the contents of a pack one by one. An item that fails stays owed, and the player is told so.
Task<> CreditPack(std::string productId);
/// Credits one item, then plays its burst and raises the wallet's event. A failure is logged and gives false, and so
/// does an item whose record is pending, which is sent once that reaches the disk.
Task<bool> Deliver(OwedCredit credit, int particleCount);

/// The whole of it, in the usual order.
Task<> Fulfil(std::string productId);

}  // namespace Tandrel::Store::Fulfilment
