#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Math.h"
#include "engine/runtime/Ref.h"

namespace Tandrel {

class Component;

/// A node of the scene: a name, a place, children in order, and the components that give it behaviour. It lives until
/// it is destroyed or its screen is left.
class Object final : public Entity {
public:
    /// Makes an active object, as the last child of `parent` or at the top of the active screen.
    static Object& Create(std::string name, Object* parent = nullptr);
    /// Makes an object outside the scene. Nothing under it comes to life until the world takes it in.
    static std::shared_ptr<Object> CreateDetached(std::string name);

    /// The names from the top of the screen down to this object, joined with "/".
    std::string Path() const;

    Object* Parent() const { return m_parent; }
    /// Makes this the last child of `parent`, keeping its local position.
    void SetParent(Object& parent);
    /// A snapshot, so the children may change while it is walked.
    std::vector<Ref<Object>> Children() const;
    int ChildCount() const { return static_cast<int>(m_children.size()); }
    Object& Child(int index) const { return *m_children.at(index); }
    int SiblingIndex() const;
    /// An index past the end makes it the last child, which is drawn on top.
    void SetSiblingIndex(int index);
    bool IsWithin(const Object& ancestor) const;
    /// The first descendant of that name. In "a/b", b is looked for below a.
    Ref<Object> Find(std::string_view path) const;
    /// Visits this object and its descendants, parents first, until `visit` returns true. It must not change the tree.
    bool Search(bool includeInactive, const std::function<bool(Object&)>& visit);

    /// This object's own switch.
    bool IsActiveSelf() const { return m_isActiveSelf; }
    /// Whether this object and all its ancestors are switched on.
    bool IsActive() const { return m_isActive; }
    void SetActive(bool isActive);

    /// Destroys the object and its descendants at the end of the frame. Until then they get no further updates.
    void Destroy();
    void DestroyChildren();
    bool IsBeingDestroyed() const { return m_isBeingDestroyed; }
    /// Moves the object out of its screen, so that it lasts for the rest of the run.
    void KeepAcrossScreens();

    template <class T>
    Ref<T> AddComponent() {
        const auto component = std::make_shared<T>();
        AddComponent(component);
        return component.get();
    }
    void AddComponent(std::shared_ptr<Component> component);
    const std::vector<std::shared_ptr<Component>>& Components() const { return m_components; }

    template <class T>
    Ref<T> GetComponent() const {
        for (const auto& component : m_components) {
            if (T* match = dynamic_cast<T*>(component.get())) return match;
        }
        return nullptr;
    }

    template <class T>
    Ref<T> GetComponentInParent() const {
        const Ref<T> own = GetComponent<T>();
        return own || !m_parent ? own : m_parent->GetComponentInParent<T>();
    }

    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) {
        Ref<T> found;
        Search(includeInactive, [&](Object& object) { return bool(found = object.GetComponent<T>()); });
        return found;
    }

    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<Ref<T>> found;
        Search(includeInactive, [&](Object& object) {
            if (Ref<T> match = object.GetComponent<T>()) found.push_back(std::move(match));
            return false;
        });
        return found;
    }

    Affine LocalToWorld() const;
    Vec2 WorldPosition() const { return LocalToWorld().origin; }
    void SetWorldPosition(Vec2 worldPosition);

    /// Notes that something here has a bearing on the layout of this object and its ancestors.
    void InvalidateLayout();
    bool IsLayoutInvalid() const { return m_isLayoutInvalid; }
    void MarkLayoutValid() { m_isLayoutInvalid = false; }

    std::string name;
    /// On the stage: world units from the parent, y up. On a canvas: the anchored position, in canvas units from where
    /// the layout put the object, y down.
    Vec2 position{};
    Vec2 scale{1, 1};
    /// Degrees from the x axis towards the y axis.
    float rotation = 0;

private:
    friend class World;

    using ComponentList = std::vector<std::shared_ptr<Component>>;

    std::shared_ptr<Object> Detach();
    void RefreshActive();
    void PropagateActive(ComponentList& affected);
    void Doom();
    void CollectComponents(ComponentList& components) const;
    void MarkTreeDestroyed();

    Object* m_parent = nullptr;
    std::vector<std::shared_ptr<Object>> m_children;
    ComponentList m_components;
    bool m_isWorldRoot = false;
    bool m_isActiveSelf = true;
    bool m_isActive = false;
    bool m_isBeingDestroyed = false;
    bool m_isLayoutInvalid = true;
};

}  // namespace Tandrel
