/*
 * Sells products from a bundled catalogue through a sheet and records completed purchases in the
 * outbox. Find turns a catalogue entry into a Product, and Purchase shows the title and price of
 * the Product it is given, without looking it up again.
 */
#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/io/Application.h"
#include "engine/io/Resources.h"
#include "engine/runtime/RunLocal.h"
#include "engine/runtime/Wait.h"
#include "platform/Outages.h"
#include "platform/Outbox.h"
#include "platform/PurchaseStore.h"
#include "platform/Sheet.h"

namespace Tandrel::Platform {
namespace {

/// The stand-in, whose sheet charges nothing. The bake writes its catalogue from the pack table.
class LocalPurchaseStore : public PurchaseStore {
public:
    std::optional<Product> Find(const std::string& productId) const override {
        const auto entry = m_catalogue.find(productId);
        if (entry == m_catalogue.end()) return std::nullopt;
        // The price gets two decimals, so a "usd" of 4.9 is shown as "$4.90". An entry that lacks
        // one of these fields makes at() throw.
        return Product{productId, entry->at("title"), fmt::format("${:.2f}", entry->at("usd").get<double>()),
                       entry->at("payout")};
    }

    Task<bool> Purchase(Product product) override {
        co_await NextFrame();
        if (Outages::IsFailing(Outages::Service::Store) || !Application::IsNetworkReachable()) {
            throw std::runtime_error("The store cannot be reached");
        }
        const Ref<Sheet> sheet = Sheet::Open("PurchaseSheet", {product.title, product.priceText});
        // Cancelling returns before the record, so the outbox holds accepted purchases only.
        if (!co_await sheet->Answered()) co_return false;
        Outbox::Record("store", "Purchase", {{"product", product.id}, {"price", product.priceText}});
        co_return true;
    }

private:
    // Read once, when the store is created. Text that is not valid JSON makes parse throw at that
    // point.
    nlohmann::json m_catalogue = nlohmann::json::parse(Resources::Read("settings/StoreCatalogue.json").value());
};

}  // namespace

PurchaseStore& PurchaseStore::Current() {
    static RunLocal<LocalPurchaseStore> service;
    return *service;
}

}  // namespace Tandrel::Platform
