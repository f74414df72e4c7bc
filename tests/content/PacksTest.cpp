/*
 * Loads the shop's packs from the shipped packs.json and compares them in pairs, so that a change
 * of price or content cannot leave one pack dearer than another with no more gems and no more
 * tickets.
 */
#include <fstream>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "support/ShippedBooks.h"

namespace Tandrel {
namespace {

struct Pack {
    std::string product;
    int gems = 0;
    int tickets = 0;
    double usd = 0;
};

std::vector<Pack> PacksOnSale() {
    std::ifstream file(ContentFolder() / "shop/packs.json");
    std::vector<Pack> packs;
    for (const nlohmann::json& entry : nlohmann::json::parse(file)) {
        packs.push_back({entry.at("product"), entry.value("gems", 0), entry.value("tickets", 0), entry.at("usd")});
    }
    return packs;
}

// The welcome pack is sold once, and may give more for less than any other.
TEST(Packs, NoneCostsMoreAndGivesLessOfBothThanAnother) {
    const std::vector<Pack> packs = PacksOnSale();
    ASSERT_GT(packs.size(), 10U);
    for (const Pack& dear : packs) {
        for (const Pack& cheap : packs) {
            // Skipped on this side alone: the welcome pack is still checked as the dear one.
            if (cheap.product == "welcomepack.iap") continue;
            // A pack beside itself passes, since its price is not above its own.
            const bool isWorse = dear.usd > cheap.usd && dear.gems <= cheap.gems && dear.tickets <= cheap.tickets;
            EXPECT_FALSE(isWorse) << dear.product << " beside " << cheap.product;
        }
    }
}

}  // namespace
}  // namespace Tandrel
