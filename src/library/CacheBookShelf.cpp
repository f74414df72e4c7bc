/*
 * Binds the container and claims the instance through which the shelves are switched on and off.
 */
#include "library/CacheBookShelf.h"

#include "engine/runtime/Binder.h"

namespace Tandrel::Library {

void CacheBookShelf::BindFields(Binder& binder) {
    binder.Field("container", m_container);
}

void CacheBookShelf::OnCreate() {
    ClaimInstance("CacheBookShelf already exists, destory object");
}

}  // namespace Tandrel::Library
