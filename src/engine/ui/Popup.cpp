/*
 * Creates pop-ups from their files on a shared canvas, and gives them a default backdrop and
 * height. `Get` loads a copy and conceals it, the caller can then fill its labels and images and
 * show it, and hiding it destroys it.
 */
#include "engine/ui/Popup.h"

#include <algorithm>

#include "engine/runtime/Binder.h"
#include "engine/runtime/Markup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Tandrel {
namespace {

constexpr Color kDimming{0.05f, 0.02f, 0.08f, 0.82f};

Ref<Canvas> registryCanvas;

}  // namespace

Ref<Popup> Popup::Get(std::string_view name) {
    const std::string path = "popups/" + std::string(name);
    // Made on first use and shared from then on, or made anew if the reference has become empty.
    if (!registryCanvas) registryCanvas = Canvas::Create("Popups", kSortingOrder);
    const Ref<Popup> popup = Template::Load(path).Instantiate(&registryCanvas->Owner())->GetComponent<Popup>();
    if (!popup) throw ContentError(path + ".xml: its root is not a Popup");
    popup->SetActive(true);
    popup->Conceal();
    popup->onHidden.Add(popup.Get(), [popup] { popup->Owner().Destroy(); });
    return popup;
}

void Popup::BindFields(Binder& binder) {
    View::BindFields(binder);
    // With neither the field nor an object of that name the list stays empty, and the setter then
    // does nothing.
    if (binder.Has("labels") || Owner().Find("labels")) binder.Field("labels", m_labels);
    if (binder.Has("images") || Owner().Find("images")) binder.Field("images", m_images);

    const Ref<RectTransform> rect = GetComponent<RectTransform>();
    if (!rect->backdrop) rect->backdrop = kDimming;
    Layout& layout = rect->EditLayout();
    // Looks at the edges that the `RectTransform` has read, so that has to be bound earlier.
    if (!binder.Has("height") && !layout.IsPinned()) {
        layout.axes[Layout::kY].size = {Extent::Kind::Fit};
        layout.shrinksToFit = true;
    }
}

void Popup::SetLabelsTexts(const std::vector<std::string>& texts) {
    // Stops at the shorter list: with two labels a third text is dropped, and a single text leaves
    // the second label as it was.
    for (std::size_t i = 0; i < std::min(texts.size(), m_labels.size()); ++i) m_labels[i]->SetText(texts[i]);
}

void Popup::SetImagesSprites(const std::vector<SpritePtr>& sprites) {
    for (std::size_t i = 0; i < std::min(sprites.size(), m_images.size()); ++i) m_images[i]->SetSprite(sprites[i]);
}

}  // namespace Tandrel
