#pragma once

#include <optional>
#include <vector>

#include "engine/graphics/Drawable.h"
#include "engine/runtime/Component.h"
#include "engine/ui/Layout.h"

namespace Tandrel {

class CanvasGroup;
class Graphic;
class PointerHandler;

/// The rectangle of an object on a canvas. The layout gives it its size and place; the object's `position`, `scale` and
/// `rotation` act on top of that and disturb no neighbour. Its own space is in canvas units from its top left, y down.
class RectTransform : public Component {
public:
    /// A passing change of looks that a widget lays over the object, leaving the object's own values to the game.
    struct Effect {
        Color tint;
        float scale = 1;
        Vec2 offset{};
        bool isInteractable = true;
    };

    void BindFields(Binder& binder) override;

    const Layout& GetLayout() const { return m_layout; }
    /// For changing the layout, which is then redone.
    Layout& EditLayout();
    void SetWidth(float units) { EditLayout().axes[Layout::kX].size = Extent::Units(units); }
    void SetHeight(float units) { EditLayout().axes[Layout::kY].size = Extent::Units(units); }

    /// These bring the layout up to date first.
    Vec2 Size();
    /// Where it is in its parent's space, with the object's `position` added.
    Rect RectInParent();
    Affine LocalToScreen();
    /// In window pixels.
    Rect ScreenRect();
    /// Sets the object's `position` so that its centre is at that window pixel.
    void MoveCenterTo(Vec2 screenPoint);

    /// False when a canvas group or a closing view, here or above, says so.
    bool IsInteractable() const;

    /// What scaling and rotation turn around, as a share of the size.
    Vec2 pivot{0.5f, 0.5f};
    bool clipsChildren = false;
    /// Whether a finger stops here; by default it stops at controls and opaque fills.
    std::optional<bool> blocksTouches;
    /// A colour laid over the whole window behind this object, which also keeps fingers from what is under it.
    std::optional<Color> backdrop;
    Effect feedback;
    Effect transition;

private:
    friend class Arranger;
    friend class Canvas;

    /// What the layout knows of the object. The pointers are gathered anew whenever the object's layout is invalid,
    /// which destroying, hiding or moving any of them brings about.
    struct Parts {
        std::vector<RectTransform*> children;
        std::vector<Graphic*> graphics;
        std::vector<PointerHandler*> handlers;
        CanvasGroup* group = nullptr;
    };

    void RefreshParts();
    Affine LocalToParent() const;
    float GroupAlpha() const;
    bool IsCulled(const Affine& toScreen, const Rect& clip) const;
    Rect ClipFor(const Affine& toScreen, const Rect& clip) const;

    void Draw(DrawList& list);
    bool Probe(TouchProbe& probe, const Affine& parentToScreen, const Rect& clip);
    void ListVisible(std::vector<VisibleObject>& objects, const Affine& parentToScreen, const Rect& clip);

    Layout m_layout;
    Parts m_parts;
    Rect m_rect;
    float m_fitScale = 1;
    bool m_needsArranging = true;
    std::optional<float> m_preferredWidth;
    /// The last width asked about, and the height for it.
    std::optional<Vec2> m_measuredSize;
};

}  // namespace Tandrel
