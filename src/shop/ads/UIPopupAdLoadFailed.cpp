/*
 * Shows a toast panel as soon as it is created and hides it 1.5 seconds later. The static instance
 * lets a caller show the same toast again instead of making another.
 */
#include "shop/ads/UIPopupAdLoadFailed.h"

#include "engine/runtime/Binder.h"
#include "engine/ui/View.h"

namespace Tandrel::Ads {
namespace {

constexpr double kSecondsShown = 1.5;

}  // namespace

void UIPopupAdLoadFailed::BindFields(Binder& binder) {
    binder.Field("popupPanel", popupPanel);
}

void UIPopupAdLoadFailed::OnCreate() {
    instance = this;
    EnablePopup(true);
}

void UIPopupAdLoadFailed::EnablePopup(bool stat) {
    View::SetShown(*popupPanel, stat);
    if (stat) Start(IEClose());
}

Routine UIPopupAdLoadFailed::IEClose() {
    co_await Seconds(kSecondsShown);
    EnablePopup(false);
}

}  // namespace Tandrel::Ads
