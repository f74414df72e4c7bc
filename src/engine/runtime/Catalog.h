#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Component.h"

namespace Tandrel {

/// What screen files may name in this run: the component types, and the elements that stand for them.
class Catalog {
public:
    struct Element {
        /// The component types that the element gives its object. A `class` attribute replaces the last.
        std::vector<std::string> components;
        /// Whether they go onto the enclosing object, instead of a new one.
        bool isAttachment = false;
        bool takesShorthands = false;
    };

    /// An attribute that brings a component with it on any element that takes shorthands.
    struct Shorthand {
        std::string attribute;
        std::string component;
    };

    static Catalog& Current();

    template <class... Types>
    void Add() {
        (m_factories.emplace(TypeName(typeid(Types)), [] { return std::shared_ptr<Component>(new Types); }), ...);
    }
    void AddElement(std::string name, Element element);
    void AddShorthand(std::string attribute, std::string component);

    /// Null for an unknown type.
    std::shared_ptr<Component> Make(std::string_view type) const;
    const Element* FindElement(std::string_view name) const;
    const std::vector<Shorthand>& Shorthands() const { return m_shorthands; }
    std::vector<std::string> TypeNames() const;

private:
    std::map<std::string, std::shared_ptr<Component> (*)(), std::less<>> m_factories;
    std::map<std::string, Element, std::less<>> m_elements;
    std::vector<Shorthand> m_shorthands;
};

}  // namespace Tandrel
