#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Task.h"

namespace Tandrel {
class Button;
class Text;
}  // namespace Tandrel

namespace Tandrel::Store {

/// Exchanges coins for gems, one at a time or as many as the coins buy. An exchange is seen through even when the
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
    Fire Exchange(int gems);

    Ref<Text> m_playerCoinAmountText;
    Ref<Button> m_exchangeSingleBtn;
    Ref<Button> m_exchangeAllBtn;
    Ref<Text> m_exchangeAllAmountText;
    int m_exchangeAllNum = 0;
};

}  // namespace Tandrel::Store
