#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/Tinted.h"
#include "engine/text/ShapedText.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace Tandrel {

/// A label of rich text. It wraps to its width and asks for the height it needs; where it is given less, or has too
/// many lines, the letters get smaller, and past their smallest size the text ends in an ellipsis.
class Text : public Graphic, public Tinted {
public:
    void BindFields(Binder& binder) override;

    /// With its tags.
    const std::string& GetText() const { return m_text; }
    /// A text that differs from the last in its colours alone is neither shaped nor laid out again.
    void SetText(std::string text);
    std::string PlainText() const { return m_rich.Plain(); }

    void SetItalic(bool isItalic);
    /// Whether tags are read; they are not in what a player types.
    void SetRich(bool isRich);
    /// Whether some of the text is left out for want of room.
    bool IsTruncated();

    void Draw(DrawList& list, const Rect& outer, const Rect& inner) override;
    float PreferredWidth(std::optional<float> fixedHeight) override;
    float HeightFor(float width) override;

    bool showsCaret = false;

private:
    /// The lines for one size of rectangle, measured before `scale` is applied.
    struct Fitting {
        Vec2 room{};
        std::vector<ShapedText::Line> lines;
        float scale = 1;
        bool isTruncated = false;
    };

    void Reparse();
    const ShapedText& Shaped();
    const Fitting& FittedTo(Vec2 room);
    float HeightOf(const std::vector<ShapedText::Line>& lines) const;
    bool Fits(const Fitting& fitting) const;
    void Truncate(Fitting& fitting);
    float DrawGlyphs(DrawList& list, std::span<const ShapedText::Glyph> glyphs, Vec2 pen, float scale) const;

    std::string m_text;
    const Font* m_font = &Font::Default();
    float m_size = 36;
    float m_lineHeight = 1.25f;
    int m_maxLines = 0;
    Align m_align = Align::Start;
    Align m_verticalAlign = Align::Center;
    bool m_isItalic = false;
    bool m_isRich = true;

    RichText m_rich;
    std::optional<ShapedText> m_shaped;
    ShapedText m_ellipsis;
    std::optional<Fitting> m_fitting;
};

}  // namespace Tandrel
