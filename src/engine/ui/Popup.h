#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/Sprite.h"
#include "engine/ui/View.h"

namespace Tandrel {

class Image;
class Text;

/// A view in the middle of a dimmed screen, through which no tap passes. It is placed on a canvas by a screen file, or
/// fetched by name from the registry, which is the folder popups/.
class Popup : public View {
public:
    /// The registry's pop-ups lie in this order, over a screen's own canvases.
    static constexpr int kSortingOrder = 100;

    Popup() { m_motion = Motion::Grow; }

    /// A new copy of "popups/<name>.xml" on the active screen, with its components created but unseen until `Show`. It
    /// is destroyed once it is hidden again. Throws a `ContentError`.
    static Ref<Popup> Get(std::string_view name);

    void BindFields(Binder& binder) override;

    /// Fill the objects named "labels" and "images", in the file's order.
    void SetLabelsTexts(const std::vector<std::string>& texts);
    void SetImagesSprites(const std::vector<SpritePtr>& sprites);

private:
    std::vector<Ref<Text>> m_labels;
    std::vector<Ref<Image>> m_images;
};

}  // namespace Tandrel
