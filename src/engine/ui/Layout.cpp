/*
 * Reads the attributes of a markup element into a `Layout`. `Layout::BindFields` runs the same
 * code for both axes, with a table of attribute names for each, and then reads the flow and its
 * spacing. The order of the calls matters: general attributes are read first so that more specific
 * ones overwrite them.
 */
#include "engine/ui/Layout.h"

#include <stdexcept>

#include "engine/runtime/Binder.h"

namespace Tandrel {
namespace {

struct AxisNames {
    const char* size;
    const char* start;
    const char* end;
    const char* offset;
    const char* min;
    const char* max;
};

constexpr AxisNames kAxisNames[] = {{"width", "left", "right", "x", "minWidth", "maxWidth"},
                                    {"height", "top", "bottom", "y", "minHeight", "maxHeight"}};

// A percentage becomes a share, so "50%" gives 0.5 of the parent; a bare number is in units.
Extent ParseExtent(const std::string& text) {
    if (text == "auto") return {};
    if (text == "fit") return {Extent::Kind::Fit};
    if (text.ends_with('%')) return Extent::Share(ParseFloat(text.substr(0, text.size() - 1)) / 100);
    return Extent::Units(ParseFloat(text));
}

// A template because the target is an `Extent` or an optional one. Assigning to an optional edge
// sets it, which is what makes `IsPinned` true.
template <class Target>
void BindExtent(Binder& binder, const char* name, Target& extent) {
    binder.Custom(name, [&](const std::string& text) { extent = ParseExtent(text); });
}

void BindAxis(Binder& binder, const AxisNames& names, Layout::Axis& axis) {
    // The shared names go first: size 100 with width 50 gives 50 by 100.
    BindExtent(binder, "size", axis.size);
    BindExtent(binder, names.size, axis.size);
    BindExtent(binder, "inset", axis.start);
    BindExtent(binder, "inset", axis.end);
    BindExtent(binder, names.start, axis.start);
    BindExtent(binder, names.end, axis.end);
    // Filled only when the attribute is there, since an offset of 0 differs from none.
    if (binder.Has(names.offset)) binder.Field(names.offset, axis.offset.emplace());
    binder.Field(names.min, axis.min);
    binder.Field(names.max, axis.max);
}

void BindAlign(Binder& binder, const char* name, Align& align) {
    binder.Choice(name, align,
                  {{"stretch", Align::Stretch},
                   {"start", Align::Start},
                   {"center", Align::Center},
                   {"end", Align::End},
                   {"between", Align::Between}});
}

/// One number for all sides, two for top and bottom then left and right, or four clockwise from the top.
void ReadPadding(const std::string& text, Layout& layout) {
    std::vector<float> sides;
    Binder::Read(text, sides);
    // Three numbers would wrap the left side round to the top one, and none would make the modulo
    // below divide by zero.
    if (sides.empty() || sides.size() == 3 || sides.size() > 4)
        throw std::invalid_argument("expected 1, 2 or 4 numbers");
    // With "10 20" the index wraps round, giving 10 above and below and 20 at left and right.
    const auto side = [&](std::size_t index) { return sides[index % sides.size()]; };
    layout.paddingStart = {side(3), side(0)};
    layout.paddingEnd = {side(1), side(2)};
}

}  // namespace

void Layout::BindFields(Binder& binder) {
    for (const int axis : {kX, kY}) BindAxis(binder, kAxisNames[axis], axes[axis]);
    binder.Field("aspect", aspect);
    binder.Field("grow", grow);
    if (binder.Has("place")) BindAlign(binder, "place", place.emplace());
    binder.Field("shrinkToFit", shrinksToFit);

    if (binder.Element() == "Row") flow = Flow::Row;
    if (binder.Element() == "Column") flow = Flow::Column;
    if (binder.Element() == "Grid") flow = Flow::Grid;
    binder.Choice("flow", flow,
                  {{"stack", Flow::Stack}, {"row", Flow::Row}, {"column", Flow::Column}, {"grid", Flow::Grid}});
    // Set once the flow is known and before "align" is read, so that an explicit value wins.
    if (flow == Flow::Row) align = Align::Center;
    binder.Custom("padding", [this](const std::string& text) { ReadPadding(text, *this); });
    binder.Field("spacing", spacing);
    binder.Field("columns", columns);
    if (columns < 1) binder.FailField("columns", "expected at least 1");
    BindAlign(binder, "align", align);
    BindAlign(binder, "justify", justify);
}

}  // namespace Tandrel
