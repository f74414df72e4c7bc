/*
 * Gives debug buttons direct effects on the account and the advertising inspector. Fields and
 * operations are registered by name, and each operation then acts on its own. The wallet
 * operations wait for the account handler to apply a signed change: additions use fixed amounts,
 * while reductions take theirs from the caller.
 */
#include "shop/debug/DebugMenu.h"

#include "core/account/AccountHandler.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Binder.h"
#include "library/PreferenceKeys.h"
#include "platform/Advertising.h"

namespace Tandrel::Debug {
namespace {

using Account::AccountHandler;

constexpr int kAddedGems = 50;
constexpr int kAddedTickets = 10;

}  // namespace

void DebugMenu::BindFields(Binder& binder) {
    binder.Field("menu", m_menu);
}

// The reductions are registered with an int parameter, so whatever invokes them has to supply the
// amount.
void DebugMenu::ListOperations(Operations& operations) {
    operations.Add("OnClickDebugMenu", this, &DebugMenu::OnClickDebugMenu);
    operations.Add("OnClickDebugAddDiamond", this, &DebugMenu::OnClickDebugAddDiamond);
    operations.Add("OnClickDebugReduceDiamond", this, &DebugMenu::OnClickDebugReduceDiamond);
    operations.Add("OnClickDebugAddTicket", this, &DebugMenu::OnClickDebugAddTicket);
    operations.Add("OnClickDebugReduceTicket", this, &DebugMenu::OnClickDebugReduceTicket);
    operations.Add("OnClickOpenAdInspector", this, &DebugMenu::OnClickOpenAdInspector);
    operations.Add("OnClickShowLastBook", this, &DebugMenu::OnClickShowLastBook);
}

void DebugMenu::OnClickDebugMenu() const {
    // Reads the menu's own flag rather than one that depends on its parents, so each click flips
    // exactly what SetActive last set.
    m_menu->SetActive(!m_menu->IsActiveSelf());
}

Fire DebugMenu::OnClickDebugAddDiamond() {
    co_await AccountHandler::Instance()->ModifyGems(kAddedGems);
}

// The value is given as a positive amount: 30 becomes a change of -30. A negative one would add
// gems.
Fire DebugMenu::OnClickDebugReduceDiamond(int value) {
    co_await AccountHandler::Instance()->ModifyGems(-value);
}

Fire DebugMenu::OnClickDebugAddTicket() {
    co_await AccountHandler::Instance()->ModifyTickets(kAddedTickets);
}

Fire DebugMenu::OnClickDebugReduceTicket(int value) {
    co_await AccountHandler::Instance()->ModifyTickets(-value);
}

Fire DebugMenu::OnClickOpenAdInspector() {
    // Failing to open the inspector is reported as a warning, and the exception goes no further.
    try {
        co_await Platform::Advertising::Current().OpenInspector();
    } catch (const std::exception& error) {
        Log::Warning("Ad Inspector cannot be displayed with error: {}", error.what());
    }
}

void DebugMenu::OnClickShowLastBook() const {
    // Only reads the stored entry and writes it to the log, leaving the reading history unchanged.
    Log::Info("LAST_READING_1: {}", Preferences::GetString(Library::Keys::kNewestReading));
}

}  // namespace Tandrel::Debug
