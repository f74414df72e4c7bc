/*
 * Parses a screen file into a tree of `Markup` values that hold their own copies of names and
 * texts, so the pugixml document can go once `Parse` returns. Each element carries its file and
 * line, which `Fail` puts in front of the problem. `Take` and `Set` change an element's attributes
 * after parsing.
 */
#include "engine/runtime/Markup.h"

#include <algorithm>

#include <fmt/core.h>
#include <pugixml.hpp>

namespace Tandrel {
namespace {

constexpr int kDeepestNesting = 100;

/// Turns the parser's nodes into elements. It meets them in the file's order, so it counts lines as it goes.
class Reader {
public:
    Reader(std::string_view text, std::string_view file) : m_text(text), m_file(file) {}

    std::string PlaceOf(std::ptrdiff_t offset) {
        const std::size_t end = std::clamp<std::ptrdiff_t>(offset, m_counted, std::ssize(m_text));
        m_line += std::count(m_text.begin() + m_counted, m_text.begin() + end, '\n');
        m_counted = end;
        return fmt::format("{}:{}", m_file, m_line);
    }

    Markup Read(const pugi::xml_node& node, int depth) {
        // The place is worked out before the children are read, since their offsets move the count
        // past this element.
        Markup markup{.element = node.name(), .place = PlaceOf(node.offset_debug())};
        // The default parse options drop comments and declarations, so what is not an element here
        // is text or CDATA.
        if (node.type() != pugi::node_element) markup.Fail("text belongs in an attribute");
        // The root has depth 0, so depth 100 still passes. The limit also bounds this function's
        // recursion.
        if (depth > kDeepestNesting) markup.Fail("elements are nested too deeply");
        for (const pugi::xml_attribute& attribute : node.attributes()) {
            // Looks among the attributes copied so far, which keeps names unique within an
            // element.
            if (markup.Find(attribute.name())) markup.Fail(fmt::format("\"{}\" is given twice", attribute.name()));
            markup.attributes.push_back({attribute.name(), attribute.value()});
        }
        for (const pugi::xml_node& child : node.children()) markup.children.push_back(Read(child, depth + 1));
        return markup;
    }

private:
    std::string_view m_text;
    std::string_view m_file;
    std::size_t m_counted = 0;
    std::size_t m_line = 1;
};

}  // namespace

Markup Markup::Parse(std::string_view text, std::string_view file) {
    Reader reader(text, file);
    pugi::xml_document document;
    const auto result = document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) throw ContentError(fmt::format("{}: {}", reader.PlaceOf(result.offset), result.description()));
    return reader.Read(document.document_element(), 0);
}

const std::string* Markup::Find(std::string_view name) const {
    const auto found = std::ranges::find(attributes, name, &Attribute::name);
    // The pointer leads into `attributes`, so it is good only until `Take` or `Set` changes them.
    return found == attributes.end() ? nullptr : &found->value;
}

std::string Markup::Get(std::string_view name) const {
    const std::string* value = Find(name);
    // An absent attribute and an empty one look the same here; `Find` tells them apart.
    return value ? *value : "";
}

std::string Markup::Take(std::string_view name) {
    std::string value = Get(name);
    std::erase_if(attributes, [name](const Attribute& attribute) { return attribute.name == name; });
    return value;
}

void Markup::Set(std::string_view name, std::string value) {
    // Removing the old entry keeps the name unique; the new one goes to the end.
    Take(name);
    attributes.push_back({std::string(name), std::move(value)});
}

void Markup::Fail(std::string_view problem) const {
    throw ContentError(fmt::format("{}: {}", place, problem));
}

}  // namespace Tandrel
