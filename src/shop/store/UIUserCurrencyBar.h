#pragma once

#include "engine/runtime/Component.h"

namespace Tandrel::Library {
class BouncingCounter;
}

namespace Tandrel::Store {

/// The chapter screen's gem counter. It fetches the whole wallet when the screen opens.
class UIUserCurrencyBar : public Component {
public:
    void BindFields(Binder& binder) override;
    void ListOperations(Operations& operations) override;
    void OnCreate() override;
    void OnFirstFrame() override;

    void OnClick_CoinExchangeUI() const;
    /// Does nothing: in a chapter it is the shop shortcut that opens the shop.
    void OnClick_ShowShopUI() const {}

private:
    Ref<Library::BouncingCounter> m_gemCounter;
};

}  // namespace Tandrel::Store
