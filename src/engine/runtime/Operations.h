#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/runtime/Object.h"
#include "engine/runtime/Strings.h"

namespace Tandrel {

/// Collects the operations that a component lets screen files bind, keeping the one that is asked for.
///
///     void ScrollingBanner::ListOperations(Operations& operations) {
///         operations.Add("ButtonIndicator", this, &ScrollingBanner::ButtonIndicator);
///     }
class Operations {
public:
    /// The `argument` attribute beside an action: its text, and the object of that name if there is one.
    struct Argument {
        std::string text;
        Ref<Object> object;
    };
    using Call = std::function<void(const Argument&)>;

    /// The component's operation of that name, or an empty function.
    static Call Find(Component& component, std::string_view name);

    /// Adds a member function without parameters, or with one: a number, a bool, a string or a `Ref`.
    template <class Self, class Class, class Result, class... Parameter>
    void Add(std::string_view name, Self* self, Result (Class::*method)(Parameter...)) {
        if (name == m_wanted) m_found = CallOf<Parameter...>(self, method);
    }

    template <class Self, class Class, class Result, class... Parameter>
    void Add(std::string_view name, Self* self, Result (Class::*method)(Parameter...) const) {
        if (name == m_wanted) m_found = CallOf<Parameter...>(self, method);
    }

private:
    template <class... Parameter, class Self, class Method>
    static Call CallOf(Self* self, Method method) {
        return [self, method]([[maybe_unused]] const Argument& argument) {
            (self->*method)(Convert(argument, std::type_identity<std::remove_cvref_t<Parameter>>())...);
        };
    }

    static int Convert(const Argument& argument, std::type_identity<int>) { return ParseInt(argument.text); }
    static float Convert(const Argument& argument, std::type_identity<float>) { return ParseFloat(argument.text); }
    static bool Convert(const Argument& argument, std::type_identity<bool>) { return argument.text == "true"; }
    static std::string Convert(const Argument& argument, std::type_identity<std::string>) { return argument.text; }
    static Ref<Object> Convert(const Argument& argument, std::type_identity<Ref<Object>>) { return argument.object; }

    template <class T>
    static Ref<T> Convert(const Argument& argument, std::type_identity<Ref<T>>) {
        return argument.object->GetComponent<T>();
    }

    std::string_view m_wanted;
    Call m_found;
};

}  // namespace Tandrel
