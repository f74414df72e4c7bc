#pragma once

#include <memory>
#include <string_view>

#include "engine/runtime/Component.h"

namespace Tandrel {
class CanvasGroup;
}

namespace Tandrel::Content {
struct OfflineBook;
struct OfflineBookshelf;
}  // namespace Tandrel::Content

namespace Tandrel::Library {

class UIOfflineBook;

/// The home page's shelf of built-in books. They are English, so it shows only in that language.
class UIOfflineBookshelf : public Component {
public:
    static inline Ref<UIOfflineBookshelf> instance;

    void BindFields(Binder& binder) override;
    void ListOperations(Operations& operations) override;
    void OnCreate() override;
    void OnFirstFrame() override { RefreshLanguageDisplay(); }

    void RefreshLanguageDisplay();
    void OnClick(Ref<UIOfflineBook> uIOfflineBook);
    /// Plays the card's book at once, without showing its details.
    void OnFirstClick(Ref<UIOfflineBook> uIOfflineBook);

    /// The built-in book whose id is within `bookId`, or null.
    std::shared_ptr<const Content::OfflineBook> FindBook(std::string_view bookId) const;

private:
    Ref<CanvasGroup> m_canvasGroup;
    std::shared_ptr<const Content::OfflineBookshelf> m_offlineBookshelf;
};

}  // namespace Tandrel::Library
