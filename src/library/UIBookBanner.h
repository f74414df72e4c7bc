#pragma once

#include "core/content/Records.h"
#include "library/BookStrip.h"
#include "library/UIDocument.h"

namespace Tandrel {
class Button;
}

namespace Tandrel::Library {

class ScrollingBanner;

/// The carousel of the books that the data bundle puts forward. They are English, so only then can they be tapped.
class UIBookBanner : public UIDocument<Content::Banner> {
public:
    void BindFields(Binder& binder) override;
    void OnCreate() override;

    void Init(DocumentPtr banner) override;
    void RefreshMultiLanguageDisplay();

private:
    Fire Fill();
    void OnClick(Ref<UIDocument<Content::Book>> card) const;

    BookStrip m_strip;
    Ref<ScrollingBanner> m_carousel;
    std::vector<Ref<Button>> m_bannerButtons;
};

}  // namespace Tandrel::Library
