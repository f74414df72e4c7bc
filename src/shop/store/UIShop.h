#pragma once

#include "engine/runtime/Component.h"

namespace Tandrel::Store {

/// The shop screen.
class UIShop : public Component {
public:
    void CheckRewardUI() {}
    void OnClick_SelectGemPageIAP() {}
    void OnClick_SelectTicketPageIAP() {}
    void ScrollToTop() {}
    void ScrollToBottom() {}
};

}  // namespace Tandrel::Store
