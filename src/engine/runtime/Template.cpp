/*
 * Turns parsed markup into a tree of objects with components. `Builder` walks the markup twice: it
 * makes every object and component and notes a `Binding` for each, then fills in the fields.
 * `Instantiate` adds the finished tree to a parent, while `Build` leaves it detached.
 */
#include "engine/runtime/Template.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/runtime/Binder.h"
#include "engine/runtime/Catalog.h"
#include "engine/runtime/ScreenFile.h"
#include "engine/runtime/World.h"

namespace Tandrel {
namespace {

/// Makes all the objects of a file first and binds their fields afterwards, so that a field may name any of them.
class Builder {
public:
    std::shared_ptr<Object> Build(const Markup& root) {
        auto object = MakeObject(root, ElementOf(root));
        for (const Binding& binding : m_bindings) Bind(binding);
        return object;
    }

private:
    // One markup element and what its attributes fill in. The raw pointers hold because the markup
    // and the root object outlive the binding pass in `Build`.
    struct Binding {
        const Markup* markup;
        Object* object;
        std::vector<std::shared_ptr<Component>> components;
        bool describesObject;
    };

    const Catalog::Element& ElementOf(const Markup& markup) const {
        const Catalog::Element* element = m_catalog.FindElement(markup.element);
        if (!element) markup.Fail(fmt::format("unknown element <{}>", markup.element));
        return *element;
    }

    // `class` replaces the last of the element's own component types: with types A and B,
    // class="C" gives A and C. Shorthand attributes then add their types, but none that is already
    // listed.
    std::vector<std::string> TypesOf(const Markup& markup, const Catalog::Element& element) const {
        if (markup.element == "Component") return {markup.Get("type")};
        std::vector<std::string> types = element.components;
        if (markup.Find("class") && !types.empty()) types.back() = markup.Get("class");
        if (!element.takesShorthands) return types;
        for (const auto& [attribute, type] : m_catalog.Shorthands()) {
            if (markup.Find(attribute) && std::ranges::find(types, type) == types.end()) types.push_back(type);
        }
        return types;
    }

    void AddComponents(const Markup& markup, const Catalog::Element& element, Object& object) {
        // An attachment adds components to the object around it, so its markup must not set that
        // object's name, position or other fields.
        Binding binding{&markup, &object, {}, !element.isAttachment};
        for (const std::string& type : TypesOf(markup, element)) {
            auto component = m_catalog.Make(type);
            if (!component) markup.Fail(fmt::format("unknown component type \"{}\"", type));
            object.AddComponent(component);
            binding.components.push_back(std::move(component));
        }
        // Noted before the children are visited, so a parent's fields are bound before those of
        // its children.
        m_bindings.push_back(std::move(binding));
    }

    std::shared_ptr<Object> MakeObject(const Markup& markup, const Catalog::Element& element) {
        auto object = Object::CreateDetached(markup.Find("name") ? markup.Get("name") : markup.element);
        AddComponents(markup, element, *object);
        for (const Markup& child : markup.children) {
            const Catalog::Element& childElement = ElementOf(child);
            if (childElement.isAttachment) {
                AddComponents(child, childElement, *object);
            } else {
                MakeObject(child, childElement)->SetParent(*object);
            }
        }
        return object;
    }

    static void BindObject(Binder& binder, Object& object) {
        // An object is active unless its markup says otherwise.
        bool isActive = true;
        binder.Field("name", object.name);
        binder.Field("active", isActive);
        binder.Field("position", object.position);
        binder.Field("scale", object.scale);
        binder.Field("rotation", object.rotation);
        object.SetActive(isActive);
    }

    static void Bind(const Binding& binding) {
        Binder binder(*binding.markup, *binding.object);
        std::string type;
        // The value is thrown away, since `TypesOf` has already used it. The attribute is asked
        // for so that `RejectUnusedAttributes` does not take it for an unknown one.
        binder.Field(binding.markup->element == "Component" ? "type" : "class", type);
        if (binding.describesObject) BindObject(binder, *binding.object);
        for (const auto& component : binding.components) component->BindFields(binder);
        // Must come after every component has bound its fields, or attributes meant for a later
        // component would be rejected.
        binder.RejectUnusedAttributes();
        // Only attachments are checked for leftover rows, as the child elements of an object are
        // objects and attachments that `MakeObject` handles.
        if (!binding.describesObject) binder.RejectUnusedRows();
    }

    const Catalog& m_catalog = Catalog::Current();
    std::vector<Binding> m_bindings;
};

}  // namespace

Template Template::Load(const std::string& path) {
    return Template(ScreenFile::Load(path));
}

Template Template::Parse(std::string_view text, std::string_view file) {
    return Template(ScreenFile::Parse(text, file));
}

std::shared_ptr<Object> Template::Build() const {
    if (!m_markup) throw std::logic_error("A template that is not set was instantiated");
    // Each copy gets a new `Builder`, because the bindings it collects belong to one tree.
    return Builder().Build(*m_markup);
}

Ref<Object> Template::Instantiate(Object* parent) const {
    const auto object = Build();
    // The copy enters the scene only once it is complete, so components find their fields bound,
    // and a content error in `Build` leaves the scene as it was.
    object->SetParent(parent ? *parent : World::ScreenRoot());
    return *object;
}

}  // namespace Tandrel
