#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Tandrel::Bake {

/// What each `var(--name)` of a drawing stands for.
using Palette = std::map<std::string, std::string>;

/// The SVG files of one figure, laid over each other: a top-level element replaces an earlier file's of the same id.
class FigureDrawing {
public:
    /// `source` is the file that an error names.
    FigureDrawing(const std::vector<std::filesystem::path>& files, std::filesystem::path source);

    bool Has(const std::string& id) const { return m_elements.contains(id); }
    /// The frames of a piece: for "mouth", the "wide" of the id "mouth.wide".
    std::vector<std::string> Suffixes(const std::string& id) const;
    /// The markup with the elements that it refers to, and only those, in the colours of the palette.
    std::string Complete(const std::string& markup, const Palette& palette) const;

private:
    void Add(const std::filesystem::path& file);
    void CollectReferences(const std::string& markup, std::set<std::string>& found) const;
    std::string Paint(const std::string& markup, const Palette& palette) const;

    std::filesystem::path m_source;
    std::map<std::string, std::string> m_elements;
    /// For an id at any depth, the top-level element that holds it.
    std::map<std::string, std::string> m_holders;
};

}  // namespace Tandrel::Bake
