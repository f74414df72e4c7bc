#pragma once

#include <string>

#include "shop/store/StoreButton.h"

namespace Tandrel {
class Image;
}

namespace Tandrel::Store {

/// The handler on a special pack's button. A monthly pack is offered only in its month, with a count-down, and is owned
/// once bought. The class also keeps the device's record of the welcome and combo packs.
class IAP_Pack : public Component {
public:
    static void WelcomePackPurchased();
    static void ComboPackPurchased();
    static bool ReadWelcomePackPurchased();
    static bool ReadComboPackPurchased();

    static void OnPurchaseFailed(const Product& product);

    void BindFields(Binder& binder) override;
    void OnCreate() override;
    void OnShow() override;

    void OnPurchaseSuccess(const Product& product);

private:
    static Fire AsyncPurchaseSuccess(Product product);
    static bool ReadMonthlyPackPurchased();
    static void SaveMonthlyPackPurchaseTime();

    void MonthlyPackInitialize(const std::string& productName);
    void ShowOwned();
    Routine IEDisplayTimeLimit();

    std::string m_productId;
    Ref<Image> m_packImage;
    Ref<Text> m_packTimeLimit;
    RoutineHandle m_countDown;
};

}  // namespace Tandrel::Store
