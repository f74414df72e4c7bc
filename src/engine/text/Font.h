#pragma once

#include <string_view>

#include "engine/text/FontFace.h"

namespace Tandrel {

/// A typeface that screen files name, with the files of its bold and italic forms.
struct Font {
    static const Font& Default();
    /// Null for an unknown name.
    static const Font* Find(std::string_view name);

    /// The face for a character, falling back on the interface's typeface and then on emoji.
    FontFace& FaceFor(char32_t codePoint, bool isBold, bool isItalic, bool prefersEmoji) const;

    std::string_view name;
    const char* regular;
    const char* bold;
    const char* italic;
    const char* boldItalic;
};

}  // namespace Tandrel
