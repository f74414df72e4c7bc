#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace Tandrel {

/// Works out the rectangles of a canvas: widths first, then the heights that follow from them. Measures are remembered
/// in each `RectTransform`, so only what changed, and what holds it, is done again.
class Arranger {
public:
    /// Gives `root` that rectangle and places everything under it.
    static void Arrange(RectTransform& root, const Rect& rect);

private:
    /// A start and a length along one axis.
    struct Span {
        float start = 0;
        float length = 0;
    };
    using Children = std::vector<RectTransform*>;

    static float PreferredWidth(RectTransform& node);
    static float HeightFor(RectTransform& node, float width);
    static float Preferred(RectTransform& node, int axis, float width);

    static Children InFlow(const RectTransform& node);
    static Span Within(RectTransform& child, int axis, float width, float room, Align align, bool overflows = false);
    static Span Pinned(RectTransform& child, int axis, float width, float room);
    static std::vector<Span> InLine(const Layout& parent, const Children& children, int axis,
                                    std::span<const Span> widths, std::optional<float> room);
    static std::vector<Span> Widths(const Layout& parent, const Children& children, float room);
    static std::vector<Span> Heights(const Layout& parent, const Children& children, std::span<const Span> widths,
                                     std::optional<float> room);
    static std::vector<Span> GridHeights(const Layout& parent, const Children& children, std::span<const Span> widths);
    static void Place(RectTransform& node, const Rect& rect, float parentHeight);
};

}  // namespace Tandrel
