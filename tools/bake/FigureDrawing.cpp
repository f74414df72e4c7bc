/*
 * Collects the top-level elements of several SVG files by id, then completes a piece of markup
 * with the definitions it needs. The constructor fills both maps and the other public methods only
 * read them. Completing first follows references from element to element, then replaces the colour
 * variables in the definitions and the markup together. An unknown id or colour raises a
 * BakeError.
 */
#include "bake/FigureDrawing.h"

#include <sstream>

#include <fmt/core.h>
#include <pugixml.hpp>

#include "bake/Files.h"

namespace Tandrel::Bake {

namespace {

constexpr std::string_view kVariable = "var(--";

}  // namespace

FigureDrawing::FigureDrawing(const std::vector<std::filesystem::path>& files, std::filesystem::path source)
    : m_source(std::move(source)) {
    for (const auto& file : files) Add(file);
}

std::vector<std::string> FigureDrawing::Suffixes(const std::string& id) const {
    const std::string prefix = id + ".";
    std::vector<std::string> suffixes;
    // The map is sorted, so ids with the same prefix lie together and the walk can stop at the
    // first that differs. The dot in the prefix keeps "mouths" out of the frames of "mouth".
    for (auto it = m_elements.lower_bound(prefix); it != m_elements.end() && it->first.starts_with(prefix); ++it) {
        suffixes.push_back(it->first.substr(prefix.size()));
    }
    return suffixes;
}

std::string FigureDrawing::Complete(const std::string& markup, const Palette& palette) const {
    std::set<std::string> used;
    CollectReferences(markup, used);
    std::string definitions;
    for (const auto& id : used) definitions += m_elements.at(id);
    return Paint(fmt::format("<defs>{}</defs>{}", definitions, markup), palette);
}

void FigureDrawing::Add(const std::filesystem::path& file) {
    pugi::xml_document document;
    if (const auto result = document.load_file(file.c_str()); !result) throw BakeError(file, result.description());
    for (const pugi::xml_node element : document.document_element().children()) {
        const std::string id = element.attribute("id").value();
        if (id.empty()) continue;
        std::ostringstream markup;
        element.print(markup, "", pugi::format_raw);
        m_elements[id] = markup.str();
        // Inner ids are noted too, so a reference to a gradient inside a group brings in the whole
        // group.
        for (const auto& inner : element.select_nodes("descendant-or-self::*/@id")) {
            m_holders[inner.attribute().value()] = id;
        }
    }
}

void FigureDrawing::CollectReferences(const std::string& markup, std::set<std::string>& found) const {
    for (const std::string_view opening : {"href=\"#", "url(#"}) {
        for (auto at = markup.find(opening); at != std::string::npos; at = markup.find(opening, at)) {
            at += opening.size();
            const std::string id = markup.substr(at, markup.find_first_of("\")", at) - at);
            const auto holder = m_holders.find(id);
            if (holder == m_holders.end()) throw BakeError(m_source, fmt::format("no drawing has the id \"{}\"", id));
            // The element is entered before its own references are followed, so elements that
            // refer to themselves or each other do not recurse forever.
            if (found.insert(holder->second).second) CollectReferences(m_elements.at(holder->second), found);
        }
    }
}

std::string FigureDrawing::Paint(const std::string& markup, const Palette& palette) const {
    std::string painted;
    std::size_t done = 0;
    for (auto at = markup.find(kVariable); at != std::string::npos; at = markup.find(kVariable, done)) {
        const auto start = at + kVariable.size();
        const std::string name = markup.substr(start, markup.find(')', start) - start);
        const auto value = palette.find(name);
        if (value == palette.end()) throw BakeError(m_source, fmt::format("the palette lacks \"{}\"", name));
        painted.append(markup, done, at - done).append(value->second);
        // The 1 skips the closing bracket. In fill="var(--hair)" the variable starts at 6 and the
        // name at 12, so copying goes on at 17. Inserted values are not searched again.
        done = start + name.size() + 1;
    }
    return painted.append(markup, done);
}

}  // namespace Tandrel::Bake
