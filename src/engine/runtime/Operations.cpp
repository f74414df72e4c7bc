/*
 * Has a component list its operations to a temporary collector, which keeps the one whose name
 * matches.
 */
#include "engine/runtime/Operations.h"

#include "engine/runtime/Component.h"

namespace Tandrel {

Operations::Call Operations::Find(Component& component, std::string_view name) {
    Operations operations;
    operations.m_wanted = name;
    component.ListOperations(operations);
    return operations.m_found;
}

}  // namespace Tandrel
