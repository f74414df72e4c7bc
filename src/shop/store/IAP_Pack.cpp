/*
 * Runs a special pack's button: its picture, the monthly rules and the credit after a sale.
 * OnCreate takes the product id from the StoreButton on the same object and subscribes to that
 * button's results; OnShow uses the id to see whether the monthly rules apply. A sale is credited
 * by a coroutine that nothing here awaits, so a monthly pack turns to its owned state without
 * waiting for the credit. The purchase time in the preferences carries that state to later
 * showings.
 */
#include "shop/store/IAP_Pack.h"

#include "core/app/MultiLanguageManager.h"
#include "core/files/MiscAssetsBundleManager.h"
#include "core/utility/LocalTime.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shop/analytics/FirebaseManager.h"
#include "shop/store/Fulfilment.h"
#include "shop/store/PreferenceKeys.h"

namespace Tandrel::Store {
namespace {

using Analytics::FirebaseManager;

constexpr auto kMonthly = "monthly";
constexpr double kSecondsBetweenRefreshes = 900;
constexpr int kHoursPerDay = 24;

// Rounds down to whole hours, so the last hour of the month gives 0.
std::chrono::hours TimeLeftInMonth() {
    const std::tm today = LocalTime::Split(Clock::Now());
    std::tm firstOfNextMonth{};
    firstOfNextMonth.tm_year = today.tm_year;
    firstOfNextMonth.tm_mon = today.tm_mon + 1;
    firstOfNextMonth.tm_mday = 1;
    return std::chrono::floor<std::chrono::hours>(LocalTime::Join(firstOfNextMonth) - Clock::Now());
}

}  // namespace

void IAP_Pack::WelcomePackPurchased() {
    Preferences::SetInt(Keys::kWelcomePackPurchased, 1);
}

void IAP_Pack::ComboPackPurchased() {
    Preferences::SetInt(Keys::kComboPackPurchased, 1);
}

bool IAP_Pack::ReadWelcomePackPurchased() {
    // Tests for the key and not its value, so a stored 0 would also count as bought.
    return Preferences::HasKey(Keys::kWelcomePackPurchased);
}

bool IAP_Pack::ReadComboPackPurchased() {
    return Preferences::HasKey(Keys::kComboPackPurchased);
}

void IAP_Pack::BindFields(Binder& binder) {
    if (binder.Has("packImage")) binder.Field("packImage", m_packImage);
    if (binder.Has("packTimeLimit")) binder.Field("packTimeLimit", m_packTimeLimit);
}

void IAP_Pack::OnCreate() {
    const Ref<StoreButton> storeButton = GetComponent<StoreButton>();
    m_productId = storeButton->ProductId();
    storeButton->onPurchaseComplete.Add(this, &IAP_Pack::OnPurchaseSuccess);
    storeButton->onPurchaseFailed.Add(&IAP_Pack::OnPurchaseFailed);
    if (m_packImage)
        m_packImage->SetSprite(Files::MiscAssetsBundleManager::instance->miscData->ReadIAPImage(m_productId));
}

void IAP_Pack::OnShow() {
    // Hiding the page stops the count-down, so it starts anew with every showing.
    if (!Contains(m_productId, kMonthly)) return;
    try {
        MonthlyPackInitialize(m_productId);
    } catch (const std::invalid_argument& error) {
        Log::Warning("{} is offered without the monthly rules: {}", m_productId, error.what());
    }
}

void IAP_Pack::MonthlyPackInitialize(const std::string& productName) {
    // What the two replacements leave must be a number: "monthly7.iap" gives 7, which matches
    // July, where tm_mon is 6.
    const int month = ParseInt(ReplaceAll(ReplaceAll(productName, kMonthly, ""), ".iap", ""));
    // Hides the parent, not just this object. It comes before the label check, so that a pack
    // without a label is hidden outside its month too.
    if (month != LocalTime::Split(Clock::Now()).tm_mon + 1) return Owner().Parent()->SetActive(false);
    if (!m_packTimeLimit) return;
    if (ReadMonthlyPackPurchased()) return ShowOwned();
    m_countDown = Start(IEDisplayTimeLimit());
}

bool IAP_Pack::ReadMonthlyPackPurchased() {
    const std::string stored = Preferences::GetString(Keys::kMonthlyPackPurchaseTime);
    if (stored.empty()) return false;
    const auto time = LocalTime::ParseFull(stored);
    // OnShow catches this and logs it, so an unreadable date leaves the pack visible with no
    // count-down started.
    if (!time) throw std::invalid_argument("\"" + stored + "\" is not a date");
    const std::tm bought = LocalTime::Split(*time);
    const std::tm today = LocalTime::Split(Clock::Now());
    // The year counts too, so a pack bought last July is not owned this July.
    return bought.tm_mon == today.tm_mon && bought.tm_year == today.tm_year;
}

void IAP_Pack::SaveMonthlyPackPurchaseTime() {
    Preferences::SetString(Keys::kMonthlyPackPurchaseTime, LocalTime::FormatFull(Clock::Now()));
}

Routine IAP_Pack::IEDisplayTimeLimit() {
    for (;; co_await Seconds(kSecondsBetweenRefreshes)) {
        const auto hours = TimeLeftInMonth().count();
        // 53 hours show as "2d 5h".
        m_packTimeLimit->SetText(fmt::format("{}d {}h", hours / kHoursPerDay, hours % kHoursPerDay));
    }
}

void IAP_Pack::ShowOwned() {
    GetComponent<Button>()->interactable = false;
    // A count-down left running would write over the owned text at its next refresh.
    m_countDown.Stop();
    if (m_packTimeLimit) m_packTimeLimit->SetText(App::MultiLanguageManager::Translate("Shop_Owned", "Owned"));
}

void IAP_Pack::OnPurchaseSuccess(const Product& product) {
    Log::Guarded([&] { FirebaseManager::instance->LogEvent("IAP_" + product.ToString()); });
    AsyncPurchaseSuccess(product);
    if (!Contains(product.id, kMonthly)) return;
    SaveMonthlyPackPurchaseTime();
    ShowOwned();
}

// Takes the product by value, because the coroutine can outlive the caller's reference. If
// CreditPack throws, Report is not reached.
Fire IAP_Pack::AsyncPurchaseSuccess(Product product) {
    Fulfilment::MarkPurchased(product.id);
    co_await Fulfilment::CreditPack(product.id);
    Fulfilment::Report(product.id);
}

void IAP_Pack::OnPurchaseFailed(const Product& product) {
    FirebaseManager::instance->LogEvent("Cancel_" + product.ToString());
    Log::Info("User cancelled purchase");
}

}  // namespace Tandrel::Store
