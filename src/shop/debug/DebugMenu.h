#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Task.h"

namespace Tandrel::Debug {

/// The developers' panel, with handles on the wallet and the advertising service. Each screen has its own.
class DebugMenu : public Component {
public:
    void BindFields(Binder& binder) override;
    void ListOperations(Operations& operations) override;

    void OnClickDebugMenu() const;
    Fire OnClickDebugAddDiamond();
    Fire OnClickDebugReduceDiamond(int value);
    Fire OnClickDebugAddTicket();
    Fire OnClickDebugReduceTicket(int value);
    Fire OnClickOpenAdInspector();
    void OnClickShowLastBook() const;

private:
    Ref<Object> m_menu;
};

}  // namespace Tandrel::Debug
