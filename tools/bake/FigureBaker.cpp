/*
 * Turns a figure's JSON and SVG sources into a skeleton with trimmed pictures, and into a single
 * portrait. Building the skins chooses a drawing and a palette for each slot and look, and
 * registers the finished SVG in m_pictures, which gives it a name. Rendering comes after that,
 * since it draws only what has been registered by then. The portrait shares the choice of drawings
 * and colours but composes one SVG of its own and registers nothing. JSON errors in either job
 * come out as a BakeError that names figure.json.
 */
#include "bake/FigureBaker.h"

#include <array>
#include <vector>

#include <fmt/core.h>

#include "bake/Json.h"
#include "bake/Parallel.h"
#include "bake/SvgRenderer.h"

namespace Tandrel::Bake {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

/// Every figure answers to the skin colours and hair styles from 0 to this; one that it lacks looks like number 1.
constexpr std::size_t kHighestStyle = 4;
/// A figure that has the drawing of wings can wear them with any clothes, in the skin whose number is this much higher.
constexpr std::size_t kWingedOffset = 60;
constexpr auto kWingsDrawing = "pair-of-wings";
constexpr double kPortraitPixels = 256;
constexpr std::array kTones = {"", "-shade", "-light", "-line"};
constexpr auto kPortraitBackdrop =
    R"svg(<radialGradient id="backdrop"><stop stop-color="#B0589A"/><stop offset="1" stop-color="#5A2466"/>)svg"
    R"svg(</radialGradient><rect x="{}" y="{}" width="{}" height="{}" fill="url(#backdrop)"/>)svg";

std::map<std::string, std::size_t> FirstLook() {
    return {{"skin", 1}, {"hair", 1}, {"clothes", 1}};
}

json ReadJson(const fs::path& file) {
    return ReadJsonFile(file, [](json content) { return content; });
}

// Names are relative to the folder above the figure's own, so figures can share drawings. Their
// order is kept, because a later file replaces elements of an earlier one.
std::vector<fs::path> DrawingFiles(const fs::path& figureFile) {
    return ReadJsonFile(figureFile, [&](const json& figure) {
        std::vector<fs::path> files;
        for (const std::string name : figure.at("drawings")) {
            files.push_back(figureFile.parent_path().parent_path() / name);
        }
        return files;
    });
}

std::string Svg(const json& area, const std::string& content) {
    const auto [x, y, width, height] = area.get<std::array<double, 4>>();
    return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{2}" height="{3}" viewBox="{0} {1} {2} {3}" )"
                       R"(stroke-linecap="round" stroke-linejoin="round">{4}</svg>)",
                       x, y, width, height, content);
}

// Later entries overwrite earlier ones tone by tone: a list of two colours for "skin" sets "skin"
// and "skin-shade" and leaves an earlier "skin-light" alone. A single value sets only the plain
// name, and tones past the fourth are ignored.
void AddToPalette(Palette& palette, const json& entries) {
    for (const auto& [name, value] : entries.items()) {
        const json tones = value.is_array() ? value : json::array({value});
        for (std::size_t i = 0; i < std::min(tones.size(), kTones.size()); ++i) palette[name + kTones[i]] = tones[i];
    }
}

// SVG applies the rightmost step first: the pivot moves to the origin, the bone is scaled and
// turned there, then it moves back with its offset. With the pivot at 10, 20 and an x of 5, the
// pivot itself ends at 15, 20.
std::string SvgTransform(const json& bone) {
    const auto [x, y] = bone.at("pivot").get<std::array<double, 2>>();
    return fmt::format("translate({} {}) rotate({}) scale({} {}) translate({} {})", x + bone.value("x", 0.0),
                       y + bone.value("y", 0.0), bone.value("rotate", 0.0), bone.value("scaleX", 1.0),
                       bone.value("scaleY", 1.0), -x, -y);
}

}  // namespace

// The members are initialised in the order of their declaration, so m_source has to stay ahead of
// those that are read through it.
FigureBaker::FigureBaker(const fs::path& folder, const SvgRenderer& renderer)
    : m_source(folder / "figure.json"),
      m_renderer(renderer),
      m_figure(ReadJson(m_source)),
      m_rig(ReadJson(folder.parent_path() / "rig.json")),
      m_palettes(ReadJson(folder.parent_path() / "palettes.json")),
      m_drawing(DrawingFiles(m_source), m_source) {}

FileSet FigureBaker::Skeleton() try {
    json skeleton = {{"origin", m_rig.at("origin")},
                     {"unit", m_rig.at("unit")},
                     {"bones", Bones()},
                     {"slots", Slots()},
                     {"skins", Skins()}};
    for (const auto& animation : m_rig.at("animations").items()) {
        skeleton["animations"][animation.key()] = Animation(animation.key());
    }
    FileSet files;
    // Needs the pictures that Skins() registered above, and adds to the skeleton, so it stands
    // between the two and the dump.
    RenderPictures(skeleton, files);
    files["skeleton.json"] = skeleton.dump();
    return files;
} catch (const json::exception& error) {
    throw BakeError(m_source, error.what());
}

std::string FigureBaker::Portrait() const try {
    // The root bone only places the figure on the stage, so it is left out to put every face in the same spot.
    std::map<std::string, std::string> transforms;
    // A parent has to come before its children in the rig. Otherwise its entry is still empty here
    // and the child loses the parent's movement.
    for (const json& bone : Bones()) {
        if (bone.contains("parent")) transforms[bone.at("name")] = transforms[bone["parent"]] + SvgTransform(bone);
    }
    std::string pieces;
    for (const json& slot : m_rig.at("slots")) {
        const std::string piece = Piece(slot.at("name"), FirstLook());
        if (piece.empty() || slot.value("alpha", 1.0) == 0) continue;
        pieces += fmt::format(R"(<use href="#{}" transform="{}"/>)", piece, transforms[slot.at("bone")]);
    }
    const json& area = m_rig.at("portrait");
    const auto [x, y, width, height] = area.get<std::array<double, 4>>();
    // The backdrop is joined on after Complete, which would look for its gradient among the
    // figure's drawings and fail.
    const std::string content =
        fmt::format(kPortraitBackdrop, x, y, width, height) + m_drawing.Complete(pieces, PaletteOf(FirstLook()));
    // The zoom makes the portrait 256 pixels wide whatever the area: a width of 64 gives a zoom of
    // 4.
    return m_renderer.Render(Svg(area, content), m_source, {.zoom = kPortraitPixels / width});
} catch (const json::exception& error) {
    throw BakeError(m_source, error.what());
}

json FigureBaker::Bones() const {
    json bones = m_rig.at("bones");
    // The figure's pose replaces single values of the rig's bone; a bone that the pose does not
    // mention stays as the rig has it.
    for (json& bone : bones) bone.update(m_figure.at("pose").value(bone.at("name").get<std::string>(), json::object()));
    return bones;
}

json FigureBaker::Slots() const {
    json slots = json::array();
    for (const json& slot : m_rig.at("slots")) {
        const bool styled = slot.contains("style");
        slots.push_back(
            {{"name", slot.at("name")},
             {"bone", slot.at("bone")},
             {"alpha", slot.value("alpha", 1.0)},
             {"attachment", styled ? json(slot.at("prefixes").at(0).get<std::string>() + "1") : slot["name"]},
             {"keep", styled}});
    }
    return slots;
}

json FigureBaker::Animation(const std::string& name, std::size_t depth) const {
    const json& animations = m_rig.at("animations");
    // Among 3 animations a chain without a loop gets no deeper than 2, so going past the count
    // proves a loop and ends the recursion.
    if (depth > animations.size()) throw BakeError(m_source, fmt::format("the animation \"{}\" is its own base", name));
    const json& own = animations.at(name);
    json animation = own.contains("base") ? Animation(own["base"], depth + 1) : json::object();
    // Objects merge key by key, lists are replaced whole, and a null removes what the base had.
    // The patch also brings in "base", which is erased next.
    animation.merge_patch(own);
    animation.erase("base");
    return animation;
}

json FigureBaker::Skins() {
    // The default skin wears the first clothes, so that a figure without a skin is dressed too.
    json skins;
    Look look = FirstLook();
    for (std::size_t& clothes = look["clothes"]; clothes <= m_figure.at("clothes").size(); ++clothes) {
        json changes = json::object();
        for (const json& slot : m_rig.at("slots")) {
            const json attachments = Attachments(slot, look);
            json& standard = skins["default"][slot.at("name").get<std::string>()];
            if (standard.is_null()) standard = attachments;
            // The comparison works on picture names, which are equal when the SVG is. The first
            // clothes set the default, so "clothes1" comes out empty and later skins list only the
            // slots that differ.
            if (attachments != standard) changes[slot["name"].get<std::string>()] = attachments;
        }
        skins[fmt::format("clothes{}", clothes)] = changes;
        // The plain skin is stored already, so the wings go only into the winged copy: clothes 2
        // also gives "clothes62". The first clothes give both "clothes61" and "clothes60".
        if (m_drawing.Has(kWingsDrawing)) {
            changes["wings"]["wings"][""] = AddPicture(kWingsDrawing, {{"name", "wings"}, {"area", "wings"}}, look);
            skins[fmt::format("clothes{}", clothes + kWingedOffset)] = changes;
            if (clothes == 1) skins[fmt::format("clothes{}", kWingedOffset)] = changes;
        }
    }
    return skins;
}

json FigureBaker::Attachments(const json& slot, Look look) {
    if (!slot.contains("style")) return json::object({{slot.at("name"), Frames(slot, look)}});

    const std::string style = slot["style"];
    json attachments;
    for (std::size_t number = 0; number <= kHighestStyle; ++number) {
        // With 2 hair styles, the numbers 0, 3 and 4 are drawn as style 1. This also keeps the
        // number within the list that PaletteOf() indexes.
        look[style] = number >= 1 && number <= m_figure.at(style).size() ? number : 1;
        const json frames = Frames(slot, look);
        for (const std::string prefix : slot.at("prefixes")) attachments[prefix + std::to_string(number)] = frames;
    }
    return attachments;
}

json FigureBaker::Frames(const json& slot, const Look& look) {
    json frames = json::object();
    const std::string piece = Piece(slot.at("name"), look);
    if (piece.empty()) return frames;

    frames[""] = AddPicture(piece, slot, look);
    for (const auto& frame : m_drawing.Suffixes(piece)) {
        // Such a suffix marks the piece's variant for another look, which Piece() chooses, and not
        // a frame.
        const bool isLook = frame.starts_with("hair") || frame.starts_with("clothes");
        if (!isLook) frames[frame] = AddPicture(piece + "." + frame, slot, look);
    }
    return frames;
}

std::string FigureBaker::AddPicture(const std::string& piece, const json& slot, const Look& look) {
    const json& area = m_rig.at("areas").at(slot.value("area", "whole"));
    const std::string svg = Svg(area, m_drawing.Complete(fmt::format(R"(<use href="#{}"/>)", piece), PaletteOf(look)));
    // The number is the count before insertion, so it is unique among stored pictures. If the SVG
    // is known already, this name is dropped and the earlier one returned, even when another slot
    // gave it.
    const std::string name = fmt::format("{}-{}", slot.at("name").get<std::string>(), m_pictures.size());
    return m_pictures.try_emplace(svg, Picture{name, area}).first->second.name;
}

void FigureBaker::RenderPictures(json& skeleton, FileSet& files) const {
    const double zoom = m_rig.at("pixels");
    const std::vector<std::pair<std::string, Picture>> pictures(m_pictures.begin(), m_pictures.end());
    std::vector<TrimmedPicture> rendered(pictures.size());
    // Each task writes only its own element of a vector that already has its full size, so no lock
    // is needed. The shared JSON and files are filled afterwards, in one thread.
    ParallelFor(pictures.size(),
                [&](std::size_t i) { rendered[i] = m_renderer.RenderTrimmed(pictures[i].first, m_source, zoom); });

    json places = json::object();
    json bands = json::object();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const auto& [name, area] = pictures[i].second;
        const TrimmedPicture& picture = rendered[i];
        // Pixels go back to drawing units: at a zoom of 2, an area from 10 and a picture trimmed
        // to start at pixel 30 give 25. The bands below stay as the renderer counts them.
        places[name] = {area[0].get<double>() + picture.x / zoom, area[1].get<double>() + picture.y / zoom,
                        picture.width / zoom, picture.height / zoom};
        for (const auto& band : picture.bands) bands[name].push_back({band.top, band.bottom, band.left, band.right});
        files[name + ".png"] = picture.png;
    }
    skeleton["pictures"] = places;
    skeleton["bands"] = bands;
}

// A variant for the clothes wins over one for the hair, and both over the plain drawing:
// "body.clothes2", "body.hair1", then "body". The skin has no variants here and changes colours
// only.
std::string FigureBaker::Piece(const std::string& slot, const Look& look) const {
    for (const std::string style : {"clothes", "hair"}) {
        const std::string id = fmt::format("{}.{}{}", slot, style, look.at(style));
        if (m_drawing.Has(id)) return id;
    }
    return m_drawing.Has(slot) ? slot : "";
}

Palette FigureBaker::PaletteOf(const Look& look) const {
    Palette palette;
    const auto add = [&](const json& entries) {
        if (entries.contains("base")) AddToPalette(palette, m_palettes.at(entries["base"].get<std::string>()));
        AddToPalette(palette, entries);
    };
    add(m_figure.at("palette"));
    // The map runs through clothes, hair and skin in that order, after the figure's own palette,
    // so the skin wins where they set the same name. Look numbers start at 1, as a 0 would wrap
    // around in the subtraction.
    for (const auto& [style, number] : look) add(m_figure.at(style).at(number - 1));
    return palette;
}

}  // namespace Tandrel::Bake
