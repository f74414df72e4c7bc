#pragma once

#include "engine/runtime/Component.h"

namespace Tandrel::Store {

/// On the pop-up that says that no ticket is left: leads from the book's details to the shop's tickets.
class UINotEnoughTicket : public Component {
public:
    void ListOperations(Operations& operations) override;

    void ButtonGetNow();
};

}  // namespace Tandrel::Store
