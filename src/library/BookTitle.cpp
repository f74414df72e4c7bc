/*
 * Fills the book lists from the bound fields and claims the single instance.
 */
#include "library/BookTitle.h"

#include "engine/runtime/Binder.h"

namespace Tandrel::Library {

void BookTitle::BindFields(Binder& binder) {
    // Each row in the list appends a title and binds its "value" to it.
    binder.Rows("bookTitle", [this](Binder& row) { row.Field("value", bookTitle.emplace_back()); });
    binder.Field("bookIDNum", bookIDNum);
    binder.Field("bookNum", bookNum);
}

void BookTitle::OnCreate() {
    ClaimInstance("book title already exists, destory object");
}

}  // namespace Tandrel::Library
