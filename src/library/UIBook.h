#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/content/Book.h"
#include "engine/graphics/Sprite.h"
#include "library/UIDocument.h"

namespace Tandrel {
class Image;
class Text;
}  // namespace Tandrel

namespace Tandrel::Library {

/// A book's card: a cover, and where the template has them its title, first hashtag and one badge. Its row fills it
/// once. A card whose cover is missing keeps the template's placeholder.
class UIBook : public UIDocument<Content::Book> {
public:
    void BindFields(Binder& binder) override;
    void OnCreate() override;
    void OnShow() override { ForceUpdateDisplay(); }

    /// Also loads the big cover, for the details. This and `UseBookSmallCover` accept a null book.
    void Init(DocumentPtr book) override;
    /// Switches on the badge that the book's status names, if there is one.
    void BookStatus(const Content::Book& book) const;
    Fire UseBookSmallCover(DocumentPtr book);
    Fire UseBookBannerCover(DocumentPtr book);
    void UseBookLibraryCover(DocumentPtr book) { UseBookSmallCover(std::move(book)); }

    void AssignCover(const SpritePtr& picture) const;
    void AssignTitle(std::string value) const;
    /// Takes a hashtag's id, and shows its text in the language of the moment.
    void AssignHashtag(std::string value);
    void ForceUpdateDisplay();

    /// The texts of the book's hashtags, in the language in which the card was filled.
    std::vector<std::string> hashtags;

private:
    Ref<Image> m_cover;
    Ref<Text> m_title;
    Ref<Text> m_hashtagDisplay;
    Ref<Object> m_loading;
    Ref<Object> m_statusPickup;
    Ref<Object> m_statusNew;
    Ref<Object> m_statusDraft;
    Ref<Image> m_viewCountImage;
    /// From a status's name to its badge.
    std::map<std::string, SpritePtr> m_viewCountDict;
    std::string m_hashtagId;
};

}  // namespace Tandrel::Library
