/*
 * Fills the fields of an object's parts from one markup element, turning attribute texts into
 * values, objects and event calls. Looking an attribute up marks it as used, and binding rows
 * notes their element name, so the two reject methods can report whatever nobody asked for; they
 * must therefore run after all fields and rows are bound. Names of objects and components are
 * resolved from the bound object outwards through its parents, so the nearest match wins. Problems
 * found in a field's text are reported with the field's name.
 */
#include "engine/runtime/Binder.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/core.h>

#include "engine/runtime/Catalog.h"
#include "engine/runtime/ScreenFile.h"
#include "engine/runtime/World.h"

namespace Tandrel {
namespace {

// Compares the exact dynamic type, so a component of a derived class does not match. Each wider
// scope is searched only when the narrower one had nothing; if one object holds several of the
// type, its last one is taken.
Component* NearestOfType(Object& from, const std::type_info& type) {
    Component* found = nullptr;
    const auto visit = [&](Object& object) {
        for (const auto& component : object.Components()) {
            if (Component& candidate = *component; typeid(candidate) == type) found = &candidate;
        }
        return found != nullptr;
    };
    for (Object* scope = &from; scope && !found; scope = scope->Parent()) scope->Search(true, visit);
    return found;
}

}  // namespace

Binder::Binder(const Markup& markup, Object& object)
    : m_markup(markup), m_object(object), m_isAttributeUsed(markup.attributes.size()) {}

const std::string* Binder::Use(std::string_view name) {
    for (std::size_t i = 0; i < m_markup.attributes.size(); ++i) {
        if (m_markup.attributes[i].name != name) continue;
        // Only the first attribute of a name is marked, so a duplicate stays unused and
        // RejectUnusedAttributes reports it.
        m_isAttributeUsed[i] = true;
        return &m_markup.attributes[i].value;
    }
    return nullptr;
}

// Asks without marking, so an attribute that is only tested for here still counts as unused.
bool Binder::Has(std::string_view name) const {
    return m_markup.Find(name) != nullptr;
}

const std::string& Binder::Element() const {
    return m_markup.element;
}

void Binder::FailField(std::string_view name, std::string_view problem) const {
    m_markup.Fail(fmt::format("field \"{}\": {}", name, problem));
}

// The reading steps can throw plain errors without knowing their field; the name is added here.
void Binder::Guarded(std::string_view name, const std::function<void()>& step) const {
    try {
        step();
    } catch (const std::exception& error) {
        FailField(name, error.what());
    }
}

void Binder::Custom(std::string_view name, const std::function<void(const std::string&)>& read) {
    // Without the attribute, the reader does not run and the field keeps its value.
    if (const std::string* text = Use(name)) Guarded(name, [&] { read(*text); });
}

void Binder::RejectUnusedAttributes() const {
    for (std::size_t i = 0; i < m_isAttributeUsed.size(); ++i) {
        if (!m_isAttributeUsed[i]) m_markup.Fail(fmt::format("unknown field \"{}\"", m_markup.attributes[i].name));
    }
}

void Binder::RejectUnusedRows() const {
    for (const Markup& row : m_markup.children) {
        if (std::ranges::find(m_usedRowNames, row.element) != m_usedRowNames.end()) continue;
        row.Fail(fmt::format("unknown element <{}>", row.element));
    }
}

void Binder::Rows(std::string_view name, const std::function<void(Binder&)>& bindRow) {
    // Noted even when no child has this name; it is what keeps RejectUnusedRows from reporting
    // these elements.
    m_usedRowNames.emplace_back(name);
    for (const Markup& child : m_markup.children) {
        if (child.element != name) continue;
        // Each row has its own marks, so it is checked on its own once it is bound, but it
        // resolves names from the same object as its parent.
        Binder row(child, m_object);
        bindRow(row);
        row.RejectUnusedAttributes();
        row.RejectUnusedRows();
    }
}

// At each level the scope's own name is tried before what Find gives below it.
Object* Binder::Nearest(std::string_view path) const {
    if (path == "self") return &m_object;
    for (Object* scope = &m_object; scope; scope = scope->Parent()) {
        if (scope->name == path) return scope;
        if (const Ref<Object> found = scope->Find(path)) return found.Get();
    }
    return nullptr;
}

Object* Binder::ObjectFor(std::string_view field) {
    const std::string* path = Use(field);
    Object* object = Nearest(path ? std::string_view(*path) : field);
    // Only a path that was written out must exist. When the field's own name served as the path, a
    // missing object is given back as null.
    if (path && !object) FailField(field, fmt::format("there is no object \"{}\"", *path));
    return object;
}

std::vector<Object*> Binder::ObjectsFor(std::string_view field) {
    const std::string* names = Use(field);
    std::vector<Object*> objects;
    for (const std::string& name : Words(names ? std::string_view(*names) : field)) {
        Object* scope = &m_object;
        while (scope && !scope->Find(name)) scope = scope->Parent();
        // Fails for a missing object even when the field's own name was used, unlike ObjectFor.
        if (!scope) FailField(field, fmt::format("there is no object \"{}\"", name));
        if (Contains(name, "/")) objects.push_back(scope->Find(name).Get());
        // Gathers every object of that name under the scope, not just the first; giving false
        // keeps the search going. The scope itself is left out.
        scope->Search(true, [&](Object& object) {
            if (object.name == name && &object != scope) objects.push_back(&object);
            return false;
        });
    }
    return objects;
}

void Binder::Field(std::string_view name, Event<>& event) {
    Custom(name, [&](const std::string& actions) {
        Operations::Argument argument;
        // Read only when the event's attribute is there. All actions of the event share this one
        // argument, as text and also as an object if one has that name; having none is no error.
        Field("argument", argument.text);
        if (!argument.text.empty()) argument.object = Nearest(argument.text);
        for (const std::string& action : Words(actions)) event.Add(CallFor(action, argument));
    });
}

std::function<void()> Binder::CallFor(const std::string& action, const Operations::Argument& argument) const {
    const std::vector<std::string> parts = Split(action, '.');
    // A throwaway component proves while binding that the class and its operation exist, so a
    // misspelt action fails here and not when the event fires. "Door.Open" gives class "Door" and
    // operation "Open"; a text without exactly two parts is refused.
    const auto sample = parts.size() == 2 ? Catalog::Current().Make(parts[0]) : nullptr;
    if (!sample || !Operations::Find(*sample, parts[1])) {
        throw std::invalid_argument(fmt::format("unknown operation \"{}\"", action));
    }

    Component& sampleComponent = *sample;
    const std::type_info* type = &typeid(sampleComponent);
    // The nearest component is looked up now, but the search of the world waits until the call.
    // The type is kept by pointer, which outlives the sample because type information lasts as
    // long as the program.
    return [action, argument, type, operation = parts[1], bound = Ref(NearestOfType(m_object, *type))] {
        // A class that is not in the file, or whose copy there gave way to an earlier one, is a service elsewhere.
        const auto isOfType = [type](Component& component) { return typeid(component) == *type; };
        Component* target = bound ? bound.Get() : World::FindComponent(true, isOfType);
        if (!target) throw std::runtime_error(fmt::format("Nothing in the scene can do {}", action));
        Operations::Find(*target, operation)(argument);
    };
}

void Binder::Read(const std::string& text, bool& value) {
    if (text != "true" && text != "false") throw std::invalid_argument("expected true or false");
    value = text == "true";
}

void Binder::Read(const std::string& text, int& value) {
    value = ParseInt(text);
}

void Binder::Read(const std::string& text, float& value) {
    value = ParseFloat(text);
}

void Binder::Read(const std::string& text, std::string& value) {
    value = text;
}

void Binder::Read(const std::string& text, Vec2& value) {
    const std::size_t comma = text.find(',');
    value.x = ParseFloat(text.substr(0, comma));
    // A single number fills both parts: "3" gives 3 and 3, while "3,4" gives 3 and 4.
    value.y = comma == std::string::npos ? value.x : ParseFloat(text.substr(comma + 1));
}

void Binder::Read(const std::string& text, Color& value) {
    const auto color = ScreenFile::ParseColor(text);
    if (!color) throw std::invalid_argument(fmt::format("unknown colour \"{}\"", text));
    value = *color;
}

void Binder::Read(const std::string& text, Template& value) {
    // A bare name is looked for among the templates, so "Coin" loads "templates/Coin"; a text with
    // a slash is used as it stands.
    value = Template::Load(Contains(text, "/") ? text : "templates/" + text);
}

void Binder::ThrowMissingAsset(const std::string& path) {
    throw std::invalid_argument(fmt::format("there is no resource \"{}\"", path));
}

}  // namespace Tandrel
