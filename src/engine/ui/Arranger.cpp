/*
 * Lays out a tree in two movements: wishes are gathered from the leaves up, and rectangles are
 * handed out from the root down. `Place` is the recursive step: it divides a node's width among
 * its children, then finds heights from those widths, because a height may depend on the width.
 * Measures and rectangles are kept in the nodes, so the descent ends at a node whose size is
 * unchanged and whose flag is clear. Pinned children stay out of the flow and are set against the
 * full rectangle, padding included.
 */
#include "engine/ui/Arranger.h"

#include <algorithm>

#include "engine/ui/Graphic.h"

namespace Tandrel {
namespace {

constexpr int kX = Layout::kX;
constexpr int kY = Layout::kY;
/// What an object that is scaled down to fit leaves free, above and below together.
constexpr float kFitMargin = 96;

using Kind = Extent::Kind;

float Gaps(const Layout& layout, std::size_t count) {
    // The count is unsigned, so without the test an empty list would wrap round to a huge number
    // of gaps.
    return count > 1 ? layout.spacing * float(count - 1) : 0;
}

float AlignedStart(Align align, float spare) {
    if (align == Align::Start) return 0;
    // Everything but `Start` and `End` is centred, and a negative spare then sticks out equally on
    // both sides.
    return align == Align::End ? spare : spare / 2;
}

}  // namespace

void Arranger::Arrange(RectTransform& root, const Rect& rect) {
    root.RefreshParts();
    Place(root, rect, rect.size.y);
}

Arranger::Children Arranger::InFlow(const RectTransform& node) {
    // A copy, so that dropping the pinned ones leaves the node's own list whole.
    Children children = node.m_parts.children;
    std::erase_if(children, [](const RectTransform* child) { return child->m_layout.IsPinned(); });
    return children;
}

float Arranger::PreferredWidth(RectTransform& node) {
    const Layout& layout = node.m_layout;
    if (layout.axes[kX].size.kind == Kind::Units) return layout.axes[kX].size.value;
    if (node.m_preferredWidth) return *node.m_preferredWidth;

    const Children children = InFlow(node);
    float width = 0;
    for (RectTransform* child : children) {
        // A share is taken from the width being worked out here, so it cannot add to it and counts
        // as nothing.
        const float own = child->m_layout.axes[kX].size.kind == Kind::Share ? 0 : PreferredWidth(*child);
        width = layout.flow == Flow::Row ? width + own : std::max(width, own);
    }
    if (layout.flow == Flow::Row) width += Gaps(layout, children.size());
    // Each column is as wide as the widest child: 3 columns, a widest child of 100 and a spacing
    // of 10 make 320.
    if (layout.flow == Flow::Grid) width = width * float(layout.columns) + Gaps(layout, layout.columns);

    const Extent& height = layout.axes[kY].size;
    const auto fixedHeight =
        height.kind == Kind::Units ? std::optional(height.value - layout.Padding().y) : std::nullopt;
    // Graphics lie in the same room as the children, so the wider of the two wins instead of their
    // sum.
    for (Graphic* graphic : node.m_parts.graphics) width = std::max(width, graphic->PreferredWidth(fixedHeight));
    return *(node.m_preferredWidth = layout.axes[kX].Clamp(width + layout.Padding().x));
}

float Arranger::HeightFor(RectTransform& node, float width) {
    const Layout& layout = node.m_layout;
    if (layout.axes[kY].size.kind == Kind::Units) return layout.axes[kY].size.value;
    if (layout.aspect > 0) return width / layout.aspect;
    // Only the last measured width is remembered; asking for another one measures again and
    // replaces it.
    if (node.m_measuredSize && node.m_measuredSize->x == width) return node.m_measuredSize->y;

    const Children children = InFlow(node);
    const float innerWidth = std::max(0.f, width - layout.Padding().x);
    float height = 0;
    // Without a room nothing grows to fill it, and the furthest end among the children is the
    // height that holds them.
    for (const Span& span : Heights(layout, children, Widths(layout, children, innerWidth), std::nullopt)) {
        height = std::max(height, span.start + span.length);
    }
    for (Graphic* graphic : node.m_parts.graphics) height = std::max(height, graphic->HeightFor(innerWidth));
    node.m_measuredSize = Vec2{width, layout.axes[kY].Clamp(height + layout.Padding().y)};
    return node.m_measuredSize->y;
}

float Arranger::Preferred(RectTransform& node, int axis, float width) {
    return axis == kX ? PreferredWidth(node) : HeightFor(node, width);
}

/// A child that has the room to itself along this axis.
Arranger::Span Arranger::Within(RectTransform& child, int axis, float width, float room, Align align, bool overflows) {
    const Layout::Axis& own = child.m_layout.axes[axis];
    const bool followsAspect = axis == kY && child.m_layout.aspect > 0;
    float length = room;
    if (own.size.IsGiven()) {
        length = own.size.In(room);
    } else if (overflows) {
        // Content may be longer than the room but never makes the child shorter than it. The start
        // alignment below keeps the surplus at the far end.
        length = std::max(room, Preferred(child, axis, width));
    } else if (own.size.kind == Kind::Fit || own.offset || align != Align::Stretch || followsAspect) {
        // A preferred width is held to the room, while a preferred height may go past it.
        length = axis == kX ? std::min(room, PreferredWidth(child)) : HeightFor(child, width);
    }
    length = own.Clamp(length);
    // A stretched child that its limits keep short is centred: 300 long in a room of 500, it
    // starts at 100.
    return {AlignedStart(overflows ? Align::Start : align, room - length) + own.offset.value_or(0), length};
}

Arranger::Span Arranger::Pinned(RectTransform& child, int axis, float width, float room) {
    const Layout::Axis& own = child.m_layout.axes[axis];
    const float start = own.start ? own.start->In(room) : 0;
    const float end = own.end ? own.end->In(room) : 0;
    Align align = Align::Stretch;
    // One edge alone lets the child keep its own length at that side. Both edges, or neither,
    // stretch it: 20 and 30 in a room of 400 give a start of 20 and a length of 350.
    if (own.start.has_value() != own.end.has_value()) align = own.start ? Align::Start : Align::End;

    Span span = Within(child, axis, width, std::max(0.f, room - start - end), align);
    span.start += start;
    return span;
}

/// Children one after another. Without a `room`, each gets the length that it asks for.
std::vector<Arranger::Span> Arranger::InLine(const Layout& parent, const Children& children, int axis,
                                             std::span<const Span> widths, std::optional<float> room) {
    std::vector<Span> spans(children.size());
    float used = Gaps(parent, children.size());
    float growth = 0;
    float shrinkable = 0;
    const auto canShrink = [axis](const Layout& layout) {
        return axis == kX && layout.axes[kX].size.kind == Kind::Auto;
    };
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Layout& layout = children[i]->m_layout;
        // Growing children wait until the others have been counted. While measuring there is
        // nothing to divide, so they are asked like the rest.
        if (room && layout.grow > 0) {
            growth += layout.grow;
            continue;
        }
        const Extent& size = layout.axes[axis].size;
        // `widths` is empty on the x axis, so it may be read only for heights.
        spans[i].length = size.IsGiven() ? size.In(room.value_or(0))
                                         : Preferred(*children[i], axis, axis == kY ? widths[i].length : 0);
        used += spans[i].length;
        if (canShrink(layout)) shrinkable += spans[i].length;
    }

    const float spare = room ? *room - used : 0;
    // Growing children take up all the spare room, which leaves none for `justify` to hand out.
    const float unclaimed = growth > 0 ? 0 : std::max(0.f, spare);
    const bool spreads = parent.justify == Align::Between && children.size() > 1;
    // `Stretch` needs its own case, as `AlignedStart` would centre it. A single child under
    // `Between` is centred.
    float position = spreads || parent.justify == Align::Stretch ? 0 : AlignedStart(parent.justify, unclaimed);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Layout& layout = children[i]->m_layout;
        if (growth > 0 && layout.grow > 0) {
            spans[i].length = layout.axes[axis].Clamp(spare * layout.grow / growth);
        } else if (spare < 0 && shrinkable > 0 && canShrink(layout)) {
            // Each gives way in proportion to its length: two of 200 in a room of 300 are 100
            // over, so both are scaled by 0.75 to 150. Limits may still leave the line too long.
            spans[i].length = layout.axes[axis].Clamp(spans[i].length * (1 + spare / shrinkable));
        }
        spans[i].start = position;
        // Under `Between`, three children of 100 in a room of 400 without spacing get 50 extra per
        // gap and start at 0, 150 and 300.
        position += spans[i].length + parent.spacing + (spreads ? unclaimed / float(children.size() - 1) : 0);
    }
    return spans;
}

std::vector<Arranger::Span> Arranger::Widths(const Layout& parent, const Children& children, float room) {
    if (parent.flow == Flow::Row) return InLine(parent, children, kX, {}, room);
    const int columns = parent.flow == Flow::Grid ? parent.columns : 1;
    // A room of 320 with 3 columns and a spacing of 10 gives cells of 100, starting at 0, 110 and
    // 220.
    const float cell = (room - Gaps(parent, columns)) / float(columns);
    std::vector<Span> spans;
    for (RectTransform* child : children) {
        Span span =
            Within(*child, kX, 0, cell, child->m_layout.place.value_or(parent.align), parent.axes[kX].overflows);
        // The number of spans so far is the child's index, and its remainder is the column.
        span.start += float(spans.size() % columns) * (cell + parent.spacing);
        spans.push_back(span);
    }
    return spans;
}

std::vector<Arranger::Span> Arranger::Heights(const Layout& parent, const Children& children,
                                              std::span<const Span> widths, std::optional<float> room) {
    if (parent.flow == Flow::Column) return InLine(parent, children, kY, widths, room);
    if (parent.flow == Flow::Grid) return GridHeights(parent, children, widths);
    std::vector<Span> spans;
    for (RectTransform* child : children) {
        const Layout& layout = child->m_layout;
        const float width = widths[spans.size()].length;
        if (room) {
            const Align align = parent.flow == Flow::Row ? layout.place.value_or(parent.align) : parent.justify;
            spans.push_back(Within(*child, kY, width, *room, align, parent.axes[kY].overflows));
        } else {
            // While the parent is being measured, a share of its height is still unknown and
            // counts as nothing.
            spans.push_back({0, layout.axes[kY].size.kind == Kind::Share ? 0 : HeightFor(*child, width)});
        }
    }
    return spans;
}

std::vector<Arranger::Span> Arranger::GridHeights(const Layout& parent, const Children& children,
                                                  std::span<const Span> widths) {
    std::vector<Span> spans;
    // Goes row by row, and needs at least one column to move on. Heights of 40 and 60 make a row
    // of 60, and with a spacing of 10 the next starts at 70.
    for (Span row; spans.size() < children.size(); row = {row.start + row.length + parent.spacing, 0}) {
        const std::size_t end = std::min(children.size(), spans.size() + parent.columns);
        for (std::size_t i = spans.size(); i < end; ++i) {
            row.length = std::max(row.length, HeightFor(*children[i], widths[i].length));
        }
        // Only now is the row's height final, so all its children receive the same span at once.
        spans.resize(end, row);
    }
    return spans;
}

void Arranger::Place(RectTransform& node, const Rect& rect, float parentHeight) {
    const Layout& layout = node.m_layout;
    // The new rectangle is stored even when the method returns early. A node that only moved needs
    // nothing more, because its children's rectangles are relative to it.
    const bool isResized = std::exchange(node.m_rect, rect).size != rect.size;
    // Stands before the early return because the parent's height can change while this size does
    // not. A height of 1130 in a parent of 1000 gives 904 / 1130 = 0.8; the scale never exceeds 1.
    if (layout.shrinksToFit && rect.size.y > 0) node.m_fitScale = Clamp01((parentHeight - kFitMargin) / rect.size.y);
    // The flag is tested first so that it is cleared on a resize too. A change further down is
    // reached only if each node above it is flagged or resized.
    if (!std::exchange(node.m_needsArranging, false) && !isResized) return;

    const Children children = InFlow(node);
    const Vec2 room{std::max(0.f, rect.size.x - layout.Padding().x), std::max(0.f, rect.size.y - layout.Padding().y)};
    const std::vector<Span> widths = Widths(layout, children, room.x);
    const std::vector<Span> heights = Heights(layout, children, widths, room.y);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Vec2 origin = layout.paddingStart + Vec2{widths[i].start, heights[i].start};
        Place(*children[i], {origin, {widths[i].length, heights[i].length}}, rect.size.y);
    }
    for (RectTransform* child : node.m_parts.children) {
        if (!child->m_layout.IsPinned()) continue;
        const Span x = Pinned(*child, kX, 0, rect.size.x);
        const Span y = Pinned(*child, kY, x.length, rect.size.y);
        Place(*child, {{x.start, y.start}, {x.length, y.length}}, rect.size.y);
    }
}

}  // namespace Tandrel
