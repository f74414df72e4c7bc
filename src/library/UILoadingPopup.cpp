/*
 * Draws a background number and publishes itself as the shared instance when created, and reopens
 * the current book's details on request.
 */
#include "library/UILoadingPopup.h"

#include "engine/runtime/Log.h"
#include "engine/runtime/Operations.h"
#include "engine/runtime/Random.h"

namespace Tandrel::Library {

void UILoadingPopup::ListOperations(Operations& operations) {
    operations.Add("BackHomeBookDetail", this, &UILoadingPopup::BackHomeBookDetail);
}

void UILoadingPopup::OnCreate() {
    instance = this;
    // The upper bound is left out, so this gives 1 or 2.
    bg = Random::Range(1, 3);
    Log::Error("bg{}", bg);
}

void UILoadingPopup::BackHomeBookDetail() {
    m_opener.ReopenCurrentBook(BookOpener::Hashtags::LeftOut);
}

}  // namespace Tandrel::Library
