#pragma once

#include "core/content/Records.h"
#include "library/BookStrip.h"
#include "library/UIDocument.h"

namespace Tandrel {
class Text;
}

namespace Tandrel::Library {

/// One titled group of books on the library page.
class UIBookLibrary : public UIDocument<Content::Library> {
public:
    void BindFields(Binder& binder) override;

    void Init(DocumentPtr library) override;

private:
    Fire Fill();
    void OnClick(Ref<UIDocument<Content::Book>> card) const;

    BookStrip m_strip;
    Ref<Text> m_categoryLabel;
};

}  // namespace Tandrel::Library
