#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Task.h"
#include "shop/store/CoinExchange.h"

namespace Tandrel {
class Button;
class Object;
class Text;
}  // namespace Tandrel

namespace Tandrel::Store {

/// Exchanges coins for gems, one gem a tap or as many as the coins buy. An exchange is seen through even when the
/// pop-up is closed meanwhile.
class UIPopupExchange : public Component {
public:
    void BindFields(Binder& binder) override;
    void OnShow() override;
    void OnFirstFrame() override;

    void UpdateCoinValue();
    void OnClick_ExchangeSingle();
    void OnClick_ExchangeAll();

private:
    void ShowTooFew();
    /// Shows the waiting sign until the spend is answered, then its gems or why there are none.
    Fire See(Task<CoinExchange::Outcome> spend);
    /// Shows the server's coins, and says that they changed meanwhile where they would have bought a gem.
    Task<> ExplainRefusal();

    Ref<Object> m_playerCoinRow;
    Ref<Text> m_playerCoinAmountText;
    Ref<Button> m_exchangeSingleBtn;
    Ref<Button> m_exchangeAllBtn;
    Ref<Text> m_exchangeAllAmountText;
    int m_exchangeAllNum = 0;
};

}  // namespace Tandrel::Store
