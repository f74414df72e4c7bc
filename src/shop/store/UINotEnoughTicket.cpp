/*
 * Switches the main screen to the shop's ticket tab, then destroys the owner of each book details
 * component under the screen root.
 */
#include "shop/store/UINotEnoughTicket.h"

#include "engine/runtime/Operations.h"
#include "engine/runtime/World.h"
#include "library/UIBookDetails.h"
#include "library/UIMainScreen.h"

namespace Tandrel::Store {

void UINotEnoughTicket::ListOperations(Operations& operations) {
    operations.Add("ButtonGetNow", this, &UINotEnoughTicket::ButtonGetNow);
}

void UINotEnoughTicket::ButtonGetNow() {
    Library::UIMainScreen::instance->AccessShopPageFromUIBookDetails(Library::UIMainScreen::kTicketTab);
    // Covers several open details pages, and does nothing when there is none.
    for (const auto& details : World::ScreenRoot().GetComponentsInChildren<Library::UIBookDetails>()) {
        details->Owner().Destroy();
    }
}

}  // namespace Tandrel::Store
