#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/io/Resources.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Operations.h"
#include "engine/runtime/Strings.h"
#include "engine/runtime/Template.h"

namespace Tandrel {

struct Markup;

/// Sets a component's fields from the attributes of its element in a screen file. Whatever does not fit is a
/// `ContentError` that names the file and line. See docs/screens.md.
class Binder {
public:
    Binder(const Markup& markup, Object& object);

    /// A value keeps its default when the attribute is absent: bool, int, float, string, `Vec2`, `Color`, an asset by
    /// its packaged path, a `Template` by its name, or a vector of these with blanks between its items.
    template <class T>
    void Field(std::string_view name, T& value) {
        if (const std::string* text = Use(name)) Guarded(name, [&] { Read(*text, value); });
    }

    /// A reference binds to the nearest object that has the field's name or the name in the attribute ("self" is this
    /// object); failing that, to a component of the right type on this object. It is an error when there is none.
    template <class T>
    void Field(std::string_view name, Ref<T>& target) {
        Optional(name, target);
        if constexpr (!std::is_same_v<T, Object>) {
            if (!target) target = m_object.GetComponent<T>();
        }
        if (!target) FailField(name, "there is no object of that name");
    }

    /// The same, but the field stays unset when no object has its name.
    template <class T>
    void Optional(std::string_view name, Ref<T>& target) {
        if (Object* object = ObjectFor(name)) target = As<T>(name, *object);
    }

    /// A list of references binds to the objects that the attribute names, or to all the nearest objects that have the
    /// field's name, in the file's order.
    template <class T>
    void Field(std::string_view name, std::vector<Ref<T>>& targets) {
        for (Object* object : ObjectsFor(name)) targets.push_back(As<T>(name, *object));
    }

    /// An event calls the operations that the attribute names as "Class.Operation", with the `argument` attribute.
    void Field(std::string_view name, Event<>& event);

    template <class T>
    void Choice(std::string_view name, T& value,
                std::initializer_list<std::pair<std::string_view, std::type_identity_t<T>>> choices) {
        const std::string* text = Use(name);
        if (!text) return;
        for (const auto& [word, choice] : choices) {
            if (word != *text) continue;
            value = choice;
            return;
        }
        FailField(name, "\"" + *text + "\" is not one of its choices");
    }

    /// A table is written as child elements that have the field's name. `bindRow` runs for each, in order.
    void Rows(std::string_view name, const std::function<void(Binder& row)>& bindRow);

    /// Hands the attribute's text, if it is there, to a reader that throws when the text does not fit.
    void Custom(std::string_view name, const std::function<void(const std::string&)>& read);

    bool Has(std::string_view name) const;
    const std::string& Element() const;
    [[noreturn]] void FailField(std::string_view name, std::string_view problem) const;

    void RejectUnusedAttributes() const;
    void RejectUnusedRows() const;

    static void Read(const std::string& text, bool& value);
    static void Read(const std::string& text, int& value);
    static void Read(const std::string& text, float& value);
    static void Read(const std::string& text, std::string& value);
    /// "x,y", or one number for both.
    static void Read(const std::string& text, Vec2& value);
    static void Read(const std::string& text, Color& value);
    /// A name in templates/, or a path such as "popups/UIPopupRateUs".
    static void Read(const std::string& text, Template& value);

    template <class T>
    static void Read(const std::string& text, std::shared_ptr<const T>& asset) {
        asset = Resources::Load<T>(text);
        if (!asset) ThrowMissingAsset(text);
    }

    template <class T>
    static void Read(const std::string& text, std::vector<T>& values) {
        values.clear();
        for (const std::string& word : Words(text)) Read(word, values.emplace_back());
    }

private:
    [[noreturn]] static void ThrowMissingAsset(const std::string& path);

    const std::string* Use(std::string_view name);
    void Guarded(std::string_view name, const std::function<void()>& step) const;
    Object* Nearest(std::string_view path) const;
    Object* ObjectFor(std::string_view field);
    std::vector<Object*> ObjectsFor(std::string_view field);
    std::function<void()> CallFor(const std::string& action, const Operations::Argument& argument) const;

    template <class T>
    Ref<T> As(std::string_view field, Object& object) const {
        if constexpr (std::is_same_v<T, Object>) {
            return object;
        } else {
            const Ref<T> component = object.GetComponent<T>();
            if (!component) FailField(field, "\"" + object.name + "\" has no " + TypeName(typeid(T)));
            return component;
        }
    }

    const Markup& m_markup;
    Object& m_object;
    std::vector<bool> m_isAttributeUsed;
    std::vector<std::string> m_usedRowNames;
};

}  // namespace Tandrel
