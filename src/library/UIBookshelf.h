#pragma once

#include "core/content/Records.h"
#include "library/BookStrip.h"
#include "library/UIDocument.h"

namespace Tandrel {
class RectTransform;
class Text;
}  // namespace Tandrel

namespace Tandrel::Library {

/// One shelf of the home page. It holds the loading screen until its cards are there, and shows only in the languages
/// that the data bundle lists it for.
class UIBookshelf : public UIDocument<Content::Bookshelf> {
public:
    void BindFields(Binder& binder) override;
    void OnCreate() override;

    void Init(DocumentPtr shelf) override;
    void LanguageDisplayForceUpdate();

private:
    Fire Fill();
    void AddCard(const std::shared_ptr<Content::Book>& book);
    void OnClick(Ref<UIDocument<Content::Book>> card) const;

    BookStrip m_strip;
    Ref<Text> m_categoryLabel;
    Ref<RectTransform> m_rectSize;
    /// Empty until the cards exist.
    std::string m_bookshelfID;
};

}  // namespace Tandrel::Library
