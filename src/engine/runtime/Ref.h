#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <string>
#include <typeinfo>

namespace Tandrel {

/// A type's name with its namespaces joined by dots ("Tandrel.Account.AccountHandler"), and without them.
std::string FullTypeName(const std::type_info& type);
std::string TypeName(const std::type_info& type);

/// Something that the engine destroys: an object or a component. Its memory stays for as long as one of its own tasks
/// runs, but every `Ref` to it is false from the moment it is destroyed.
class Entity : public std::enable_shared_from_this<Entity> {
public:
    Entity() = default;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    virtual ~Entity() { MarkDestroyed(); }

    bool IsAlive() const { return *m_isAlive; }

protected:
    void MarkDestroyed() { *m_isAlive = false; }

private:
    template <class>
    friend class Ref;

    std::shared_ptr<bool> m_isAlive = std::make_shared<bool>(true);
};

[[noreturn]] void ThrowDeadRef(const std::type_info& refType, bool wasSet);

/// How one entity remembers another. It tests false when it is unset or its target is destroyed, and using it then
/// throws. `T` may be only forward-declared wherever the `Ref` is merely held.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_target(target), m_isAlive(target ? static_cast<const Entity*>(target)->m_isAlive : nullptr) {}
    Ref(T& target) : Ref(&target) {}

    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    explicit operator bool() const { return m_isAlive && *m_isAlive; }
    /// The target or null, for use on the spot: the pointer is never kept across a frame or a wait.
    T* Get() const { return *this ? m_target : nullptr; }

    T& operator*() const {
        if (!*this) ThrowDeadRef(typeid(Ref), m_target != nullptr);
        return *m_target;
    }
    T* operator->() const { return &**this; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }

private:
    T* m_target = nullptr;
    std::shared_ptr<const bool> m_isAlive;
};

}  // namespace Tandrel
