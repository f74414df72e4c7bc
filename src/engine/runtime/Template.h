#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/runtime/Object.h"

namespace Tandrel {

struct Markup;

/// The description of an object with its components and children, from which copies are made; or none.
class Template {
public:
    Template() = default;

    /// The packaged file at a path without extension, such as "templates/Character". Throws a `ContentError`.
    static Template Load(const std::string& path);
    static Template Parse(std::string_view text, std::string_view file);

    explicit operator bool() const { return m_markup != nullptr; }

    /// Makes a copy as the last child of `parent`, or at the top of the active screen. Its fields are bound and, where
    /// it is active, its components are created before this returns. Throws a `ContentError`.
    Ref<Object> Instantiate(Object* parent = nullptr) const;

    /// The same, giving the copy's first component of that type.
    template <class T>
    Ref<T> Instantiate(Object* parent = nullptr) const {
        return Instantiate(parent)->GetComponentInChildren<T>(true);
    }

    /// Makes a copy outside the scene, with its fields bound and nothing created yet.
    std::shared_ptr<Object> Build() const;

private:
    explicit Template(std::shared_ptr<const Markup> markup) : m_markup(std::move(markup)) {}

    std::shared_ptr<const Markup> m_markup;
};

}  // namespace Tandrel
