/*
 * Keeps the scene tree: parents own their children through shared pointers, and children point
 * back without owning. Changes of parent pass through `SetParent`, which detaches, attaches, marks
 * the layout and settles the active flags. An object's active flag is derived from its own switch
 * and its parent's flag, so it is recomputed down the tree after either changes. Destruction marks
 * a whole subtree at once and leaves the removal to the world.
 */
#include "engine/runtime/Object.h"

#include <algorithm>
#include <stdexcept>

#include "engine/runtime/Changes.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/World.h"

namespace Tandrel {

Object& Object::Create(std::string name, Object* parent) {
    const auto object = CreateDetached(std::move(name));
    object->SetParent(parent ? *parent : World::ScreenRoot());
    // The parent's list of children holds a share by now, so the reference outlives the local
    // pointer.
    return *object;
}

std::shared_ptr<Object> Object::CreateDetached(std::string name) {
    auto object = std::make_shared<Object>();
    object->name = std::move(name);
    return object;
}

std::string Object::Path() const {
    return m_parent && !m_parent->m_isWorldRoot ? m_parent->Path() + "/" + name : name;
}

std::shared_ptr<Object> Object::Detach() {
    // This share keeps the object alive once the parent's list lets go of it.
    auto self = std::static_pointer_cast<Object>(shared_from_this());
    if (m_parent) {
        std::erase(m_parent->m_children, self);
        m_parent->InvalidateLayout();
        m_parent = nullptr;
    }
    return self;
}

void Object::SetParent(Object& parent) {
    // Checked before anything moves, so a refused move leaves the tree as it was. `IsWithin`
    // counts the object itself, so it cannot become its own parent either.
    if (parent.IsWithin(*this)) throw std::logic_error(name + " cannot become its own descendant");
    parent.m_children.push_back(Detach());
    m_parent = &parent;
    InvalidateLayout();
    // An object that joins a doomed parent is doomed with it.
    if (parent.m_isBeingDestroyed) Destroy();
    RefreshActive();
}

std::vector<Ref<Object>> Object::Children() const {
    std::vector<Ref<Object>> children;
    for (const auto& child : m_children) children.emplace_back(*child);
    return children;
}

int Object::SiblingIndex() const {
    if (!m_parent) return 0;
    const auto& siblings = m_parent->m_children;
    return int(std::ranges::find(siblings, this, &std::shared_ptr<Object>::get) - siblings.begin());
}

void Object::SetSiblingIndex(int index) {
    Object* parent = m_parent;
    if (!parent) return;
    Changes::Note();
    auto self = Detach();
    // The limit is the number of the other children, since this one is already detached. With
    // three children, index 5 becomes 2, the last place.
    parent->m_children.insert(parent->m_children.begin() + std::clamp(index, 0, parent->ChildCount()), std::move(self));
    // `Detach` cleared the parent. The active flag needs no refresh, as the parent is the same one
    // as before.
    m_parent = parent;
}

bool Object::IsWithin(const Object& ancestor) const {
    return this == &ancestor || (m_parent && m_parent->IsWithin(ancestor));
}

Ref<Object> Object::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    for (const auto& child : m_children) {
        Ref<Object> found;
        if (child->name == path.substr(0, slash)) {
            found = slash == std::string_view::npos ? Ref(*child) : child->Find(path.substr(slash + 1));
        }
        // The whole path is tried again below each child, so "a/b" may start at any depth. A child
        // named a without a b below it does not end the search.
        if (found || (found = child->Find(path))) return found;
    }
    return nullptr;
}

bool Object::Search(bool includeInactive, const std::function<bool(Object&)>& visit) {
    // The starting object is visited even when it is inactive; the filter applies to descendants
    // only.
    if (visit(*this)) return true;
    return std::ranges::any_of(m_children, [&](const auto& child) {
        return (includeInactive || child->m_isActiveSelf) && child->Search(includeInactive, visit);
    });
}

void Object::SetActive(bool isActive) {
    if (m_isActiveSelf == isActive) return;
    m_isActiveSelf = isActive;
    InvalidateLayout();
    RefreshActive();
}

void Object::RefreshActive() {
    // Every flag is settled before the first callback, so a component finds its neighbours whatever their order.
    ComponentList affected;
    // The list holds shares, so a callback that drops a component cannot free one that is still to
    // be refreshed.
    PropagateActive(affected);
    for (const auto& component : affected) component->Refresh();
}

void Object::PropagateActive(ComponentList& affected) {
    // Without a parent only a world root can be active, which keeps detached trees dormant.
    const bool isActive = m_isActiveSelf && (m_parent ? m_parent->m_isActive : m_isWorldRoot);
    // Descendants depend on this flag alone and their own switches, so an unchanged flag ends the
    // walk.
    if (m_isActive == isActive) return;
    m_isActive = isActive;
    affected.insert(affected.end(), m_components.begin(), m_components.end());
    for (const auto& child : m_children) child->PropagateActive(affected);
}

void Object::Destroy() {
    if (m_isBeingDestroyed) return;
    // The descendants are marked too, so a later `Destroy` on one of them returns early and the
    // world is told once for the subtree.
    Doom();
    World::DestroyLater(*this);
}

void Object::DestroyChildren() {
    for (const auto& child : m_children) child->Destroy();
}

void Object::Doom() {
    m_isBeingDestroyed = true;
    for (const auto& child : m_children) child->Doom();
}

void Object::KeepAcrossScreens() {
    if (!m_isBeingDestroyed && !IsWithin(World::KeptRoot())) SetParent(World::KeptRoot());
}

void Object::CollectComponents(ComponentList& components) const {
    components.insert(components.end(), m_components.begin(), m_components.end());
    for (const auto& child : m_children) child->CollectComponents(components);
}

void Object::MarkTreeDestroyed() {
    // References to this object turn false before its components are buried.
    MarkDestroyed();
    m_isActive = false;
    for (const auto& component : m_components) component->Bury();
    for (const auto& child : m_children) child->MarkTreeDestroyed();
}

void Object::AddComponent(std::shared_ptr<Component> component) {
    // The owner is set before `Refresh`, the component's first callback from here.
    component->m_owner = this;
    m_components.push_back(component);
    InvalidateLayout();
    component->Refresh();
}

Affine Object::LocalToWorld() const {
    const Affine local = Affine::From(position, rotation, scale);
    return m_parent ? m_parent->LocalToWorld() * local : local;
}

void Object::SetWorldPosition(Vec2 worldPosition) {
    // The position is relative to the parent. Under a parent at (10, 0) with scale 2, world (14,
    // 0) becomes local (2, 0).
    position = m_parent ? m_parent->LocalToWorld().Inverse() * worldPosition : worldPosition;
}

void Object::InvalidateLayout() {
    Changes::Note();
    for (Object* object = this; object; object = object->m_parent) object->m_isLayoutInvalid = true;
}

}  // namespace Tandrel
