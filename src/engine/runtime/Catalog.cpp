/*
 * Holds the tables that turn names into component factories and element descriptions; lookups
 * answer null for an unknown name, so the caller decides whether that is an error.
 */
#include "engine/runtime/Catalog.h"

#include "engine/runtime/RunLocal.h"

namespace Tandrel {

Catalog& Catalog::Current() {
    static RunLocal<Catalog> catalog;
    return *catalog;
}

void Catalog::AddElement(std::string name, Element element) {
    // A later element of the same name replaces the earlier one, whereas `Add` keeps a type's
    // first factory.
    m_elements[std::move(name)] = std::move(element);
}

void Catalog::AddShorthand(std::string attribute, std::string component) {
    m_shorthands.push_back({std::move(attribute), std::move(component)});
}

std::shared_ptr<Component> Catalog::Make(std::string_view type) const {
    const auto found = m_factories.find(type);
    return found == m_factories.end() ? nullptr : found->second();
}

const Catalog::Element* Catalog::FindElement(std::string_view name) const {
    const auto found = m_elements.find(name);
    // Map entries stay where they are, so this pointer outlasts later additions.
    return found == m_elements.end() ? nullptr : &found->second;
}

std::vector<std::string> Catalog::TypeNames() const {
    std::vector<std::string> names;
    for (const auto& [name, factory] : m_factories) names.push_back(name);
    return names;
}

}  // namespace Tandrel
