/*
 * Turns screen files into plain trees of elements, with parameters, includes, repeats, styles and
 * debug-only parts already resolved. A file is parsed, its parameters are filled in, and
 * `ExpandInto` then walks it from the root down, appending finished elements to their parent's
 * list. The theme supplies styles and named colours and is read on first use. Finished trees are
 * cached by path for the run and shared as constants, while the steps before that work on copies.
 */
#include "engine/runtime/ScreenFile.h"

#include <algorithm>
#include <cctype>
#include <map>

#include <fmt/core.h>

#include "engine/io/Application.h"
#include "engine/io/Resources.h"
#include "engine/runtime/RunLocal.h"
#include "engine/runtime/Strings.h"

namespace Tandrel::ScreenFile {
namespace {

// Ends the recursion of a template or style that refers to itself. Ordinary nesting of elements
// counts towards it too.
constexpr int kDeepestExpansion = 100;

using Parameters = std::map<std::string, std::string, std::less<>>;

Markup Read(const std::string& path, const Markup* askedBy = nullptr) {
    const std::string file = path + ".xml";
    const auto text = Resources::Read(file);
    // A missing template is reported at the place of the element that asked for it.
    if (!text && askedBy) askedBy->Fail(fmt::format("there is no {}", file));
    if (!text) throw ContentError(fmt::format("{}: there is no such file", file));
    return Markup::Parse(*text, file);
}

struct Theme {
    Theme() {
        // The theme is optional; without it there are no styles or named colours.
        if (!Resources::Read("theme.xml")) return;
        for (Markup& entry : Read("theme").children) {
            // Taken out so that a style's name is not copied to the elements that use the style.
            const std::string name = entry.Take("name");
            if (entry.element == "Style") {
                if (!styles.emplace(name, entry).second) entry.Fail(fmt::format("style \"{}\" is given twice", name));
            } else if (const auto color = Color::Parse(entry.Get("value")); color && entry.element == "Color") {
                colors[name] = *color;
            } else {
                entry.Fail("expected a Style, or a Color with a value");
            }
        }
    }

    std::map<std::string, Markup, std::less<>> styles;
    std::map<std::string, Color, std::less<>> colors;
};

RunLocal<Theme> theme;
RunLocal<std::map<std::string, std::shared_ptr<const Markup>>> loaded;

std::string Substituted(std::string_view value, const Parameters& parameters) {
    std::string result;
    for (std::size_t at; (at = value.find('$')) != std::string_view::npos;) {
        const auto end =
            std::find_if_not(value.begin() + at + 1, value.end(), [](unsigned char c) { return std::isalnum(c); });
        const std::string_view word(value.begin() + at, end);
        const auto found = parameters.find(word.substr(1));
        // An unknown word stays as written, so `$index` survives the filling of parameters until
        // its Repeat is expanded. With index 3, "row$index/2" becomes "row3/2". Inserted text is
        // not searched again.
        result.append(value.substr(0, at)).append(found == parameters.end() ? word : std::string_view(found->second));
        value = {end, value.end()};
    }
    return result.append(value);
}

/// An attribute that was nothing but an empty parameter is left out, which makes parameters optional.
void Substitute(Markup& markup, const Parameters& parameters) {
    std::vector<Markup::Attribute> kept;
    for (const auto& [name, value] : markup.attributes) {
        std::string substituted = Substituted(value, parameters);
        if (value.empty() || !substituted.empty()) kept.push_back({name, std::move(substituted)});
    }
    markup.attributes = std::move(kept);
    for (Markup& child : markup.children) Substitute(child, parameters);
}

/// Fills in the parameters that `root` declares, from the attributes of `include` or else from their defaults.
void FillParameters(Markup& root, Markup& include) {
    Parameters parameters;
    for (const std::string& declaration : Words(root.Take("params"))) {
        const std::vector<std::string> nameAndDefault = Split(declaration, '=');
        const std::string& name = nameAndDefault.front();
        // For `params="title size=3"` and an include that gives only a title, size becomes "3". A
        // parameter with neither argument nor default is empty. Taking the arguments out leaves
        // `include` with just the attributes meant for the root element.
        parameters[name] = include.Find(name) || nameAndDefault.size() == 1 ? include.Take(name) : nameAndDefault[1];
    }
    Substitute(root, parameters);
}

Markup Included(Markup include) {
    const std::string path =
        include.Find("popup") ? "popups/" + include.Take("popup") : "templates/" + include.Take("template");
    Markup root = Read(path, &include);
    FillParameters(root, include);
    // What is left on the include overrides the template's root, and its children follow the
    // template's own. Both are added after the parameters are filled in, so the template's
    // parameters do not touch them.
    for (auto& [name, value] : include.attributes) root.Set(name, std::move(value));
    root.children.insert(root.children.end(), include.children.begin(), include.children.end());
    return root;
}

/// The element's own attributes win, then those of its last style. A style's children come before the element's own.
void ApplyStyles(Markup& markup, int depth) {
    const std::vector<std::string> names = Words(markup.Take("style"));
    // Going backwards gives the last style priority, because an attribute is added only where none
    // is present. For "a b", b fills the gaps before a does. Inserting at the front each time
    // still leaves the children in the order a, b, own.
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        const auto found = theme->styles.find(*name);
        if (found == theme->styles.end()) markup.Fail(fmt::format("unknown style \"{}\"", *name));
        if (depth > kDeepestExpansion) markup.Fail(fmt::format("style \"{}\" is based on itself", *name));
        // A copy, because the style's own base styles are merged into it first and the theme must
        // stay unchanged.
        Markup style = found->second;
        ApplyStyles(style, depth + 1);
        for (const auto& attribute : style.attributes) {
            if (!markup.Find(attribute.name)) markup.attributes.push_back(attribute);
        }
        markup.children.insert(markup.children.begin(), style.children.begin(), style.children.end());
    }
}

void ExpandInto(std::vector<Markup>& siblings, Markup markup, int depth);

void RepeatInto(std::vector<Markup>& siblings, const Markup& repeat, int depth) {
    int count = 0;
    try {
        count = ParseInt(repeat.Get("count"));
    } catch (const std::invalid_argument& error) {
        // Reports a bad number with the element's place in the file.
        repeat.Fail(error.what());
    }
    for (int index = 0; index < count; ++index) {
        for (Markup child : repeat.children) {
            // Counts from 0. This comes before expansion, so an Include below can pass the index
            // on as an argument. It reaches the whole subtree, including the contents of a nested
            // Repeat.
            Substitute(child, {{"index", std::to_string(index)}});
            ExpandInto(siblings, std::move(child), depth + 1);
        }
    }
}

void ExpandInto(std::vector<Markup>& siblings, Markup markup, int depth) {
    if (depth > kDeepestExpansion) markup.Fail("a template includes itself");
    // Tested first, so outside debug mode a dropped Include does not even read its template.
    // Taking the attribute keeps it out of the result.
    if (markup.Take("debug") == "true" && !Application::IsDebug()) return;
    // The template's root is expanded in turn, as it may itself be an Include or a Repeat.
    if (markup.element == "Include") return ExpandInto(siblings, Included(std::move(markup)), depth + 1);
    if (markup.element == "Repeat") return RepeatInto(siblings, markup, depth);

    // Styles go first because they can add children, which then need expanding as well.
    ApplyStyles(markup, 0);
    // The old list is moved out, so the expanded children can be collected in the emptied one.
    for (Markup& child : std::exchange(markup.children, {})) ExpandInto(markup.children, std::move(child), depth + 1);
    siblings.push_back(std::move(markup));
}

std::shared_ptr<const Markup> Expanded(Markup root) {
    Markup noArguments;
    // A file loaded directly has no include to give arguments, so its parameters take their
    // defaults.
    FillParameters(root, noArguments);
    std::vector<Markup> roots;
    ExpandInto(roots, root, 0);
    // A Repeat at the root, or a root left out as debug-only, can yield some other number. The
    // root was passed on as a copy, so it can still name its place here.
    if (roots.size() != 1) root.Fail("a file describes exactly one object");
    return std::make_shared<const Markup>(std::move(roots.front()));
}

}  // namespace

std::shared_ptr<const Markup> Load(const std::string& path) {
    auto& markup = (*loaded)[path];
    // If reading or expanding throws, the entry stays null and the next call tries again.
    if (!markup) markup = Expanded(Read(path));
    return markup;
}

std::shared_ptr<const Markup> Parse(std::string_view text, std::string_view file) {
    return Expanded(Markup::Parse(text, file));
}

std::optional<Color> ParseColor(std::string_view text) {
    const std::size_t slash = text.find('/');
    // The theme is asked first, so it can redefine a basic colour's name.
    const auto named = theme->colors.find(text.substr(0, slash));
    auto color = named == theme->colors.end() ? Color::Parse(text.substr(0, slash)) : named->second;
    // The part after the slash is a percentage that scales the alpha: "red/50" halves it. `color`
    // is a copy, so the theme's entry keeps its value.
    if (color && slash != std::string_view::npos) color->a *= ParseFloat(text.substr(slash + 1)) / 100;
    return color;
}

}  // namespace Tandrel::ScreenFile
