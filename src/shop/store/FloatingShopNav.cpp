/*
 * Opens the shop on a tap and lets the button be dragged up and down within its parent. The press
 * sets m_isDragging if floating is allowed, OnUpdate moves the button while it is set, and the
 * release places it a last time before FloatingWidget decides whether this was a tap.
 */
#include "shop/store/FloatingShopNav.h"

#include <algorithm>

#include "core/app/AudioManager.h"
#include "core/app/InternetManager.h"
#include "engine/runtime/Binder.h"
#include "engine/runtime/Changes.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/View.h"
#include "library/UIMainScreen.h"
#include "shop/store/UIShop.h"

namespace Tandrel::Store {

using Library::UIMainScreen;

void FloatingShopNav::BindFields(Binder& binder) {
    binder.Field("floatingObj", m_floatingObj);
    binder.Field("allowFloating", m_allowFloating);
    binder.Field("isGameplayScene", m_isGameplayScene);
    // The scene flag has to be bound before this line, which binds only the page that this kind of
    // scene has. EnablePopup therefore belongs to the hub's button.
    m_isGameplayScene ? binder.Field("gameplayShopPage", m_gameplayShopPage) : binder.Field("popup", m_popup);
}

void FloatingShopNav::ListOperations(Operations& operations) {
    FloatingWidget::ListOperations(operations);
    operations.Add("EnablePopup", this, &FloatingShopNav::EnablePopup);
    operations.Add("ButtonClosePopup", this, &FloatingShopNav::ButtonClosePopup);
    operations.Add("OnClick_WatchAd", this, &FloatingShopNav::OnClick_WatchAd);
}

void FloatingShopNav::OnCreate() {
    if (!instance) instance = this;
}

void FloatingShopNav::OnUpdate() {
    // Without the movement check, a still press away from the button's middle would make it jump
    // to the pointer.
    if (!m_isDragging || !HasPointerMoved()) return;
    Changes::Note();
    // It stays whole on its page, where no bar can cover it.
    const Rect room = m_floatingObj->Owner().Parent()->GetComponent<RectTransform>()->ScreenRect();
    const Rect button = m_floatingObj->ScreenRect();
    const float reach = (room.size.y - button.size.y) / 2;
    // In a parent 1000 high, a button 200 high has a reach of 400, so a pointer 450 above the
    // middle leaves the button 400 above it.
    const float offset = std::clamp(Input::PointerPosition().y - room.Center().y, -reach, reach);
    m_floatingObj->MoveCenterTo({button.Center().x, room.Center().y + offset});
}

void FloatingShopNav::EventTriggerDragStart() {
    m_isDragging = m_allowFloating;
    FloatingWidget::EventTriggerDragStart();
}

void FloatingShopNav::EventTriggerDragEnd() {
    // Catches movement since the last frame, and must come before the flag is cleared, or OnUpdate
    // would return at once.
    OnUpdate();
    m_isDragging = false;
    FloatingWidget::EventTriggerDragEnd();
}

void FloatingShopNav::OnTap() {
    if (m_isGameplayScene) return View::SetShown(*m_gameplayShopPage, true);
    App::InternetManager::instance->CheckInternetConnection(false);
    UIMainScreen::instance->AccessShopPageFromUIBookDetails(UIMainScreen::kGemTab);
}

void FloatingShopNav::EnablePopup(bool stat) const {
    View::SetShown(*m_popup, stat);
}

void FloatingShopNav::OnClick_WatchAd() const {
    App::AudioManager::instance->PlayOneShot("button_click");
    UIMainScreen::instance->ShowShopUI(UIMainScreen::kGemTab);
    UIMainScreen::instance->uIShop->ScrollToBottom();
}

}  // namespace Tandrel::Store
