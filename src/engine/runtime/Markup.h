#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Tandrel {

/// A fault in a content file. Its message starts with the file's name.
struct ContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// One element of an XML content file, with the place it came from.
struct Markup {
    struct Attribute {
        std::string name;
        std::string value;
    };

    /// The file's root element. Throws a `ContentError` when the text is not well-formed.
    static Markup Parse(std::string_view text, std::string_view file);

    const std::string* Find(std::string_view name) const;
    /// The attribute's value, or the empty text.
    std::string Get(std::string_view name) const;
    /// Removes the attribute and gives its value, or the empty text.
    std::string Take(std::string_view name);
    void Set(std::string_view name, std::string value);
    [[noreturn]] void Fail(std::string_view problem) const;

    std::string element;
    std::vector<Attribute> attributes;
    std::vector<Markup> children;
    /// As "file:line".
    std::string place;
};

}  // namespace Tandrel
