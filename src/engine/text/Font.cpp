/*
 * Holds a fixed table of typefaces and picks a font file for each character by trying candidates
 * in order until one has it.
 */
#include "engine/text/Font.h"

#include <algorithm>

namespace Tandrel {
namespace {

constexpr const char* kEmoji = "NotoColorEmoji.ttf";
constexpr const char* kScript = "DancingScript-Bold.otf";

// Default() returns the first entry, so the order matters there. A typeface without a file for
// some style repeats another of its files, as every field must name one.
constexpr Font kFonts[] = {
    {"sans", "Inter-Regular.otf", "Inter-Bold.otf", "Inter-Italic.otf", "Inter-BoldItalic.otf"},
    {"medium", "Inter-Medium.otf", "Inter-Bold.otf", "Inter-Italic.otf", "Inter-BoldItalic.otf"},
    {"semibold", "Inter-SemiBold.otf", "Inter-Bold.otf", "Inter-BoldItalic.otf", "Inter-BoldItalic.otf"},
    {"bold", "Inter-Bold.otf", "Inter-Bold.otf", "Inter-BoldItalic.otf", "Inter-BoldItalic.otf"},
    {"serif", "EBGaramond12-Regular.otf", "EBGaramond12-Bold.otf", "EBGaramond12-Italic.otf",
     "EBGaramond12-Italic.otf"},
    {"script", kScript, kScript, kScript, kScript},
};

}  // namespace

const Font& Font::Default() {
    return kFonts[0];
}

const Font* Font::Find(std::string_view name) {
    const Font* found = std::ranges::find(kFonts, name, &Font::name);
    return found == std::end(kFonts) ? nullptr : found;
}

FontFace& Font::FaceFor(char32_t codePoint, bool isBold, bool isItalic, bool prefersEmoji) const {
    const char* own = isItalic ? (isBold ? boldItalic : italic) : (isBold ? bold : regular);
    // A bold letter that the bold file lacks is tried in the regular file before the typeface
    // changes. Later files are opened only when the earlier ones lack the character.
    for (const char* file : {prefersEmoji ? kEmoji : own, own, regular, Default().regular, kEmoji}) {
        if (FontFace& face = FontFace::Get(file); face.Has(codePoint)) return face;
    }
    // No file has the character, so the default face stands in and the caller still gets a face.
    return FontFace::Get(Default().regular);
}

}  // namespace Tandrel
