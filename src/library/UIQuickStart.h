#pragma once

#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/Task.h"

namespace Tandrel {
class Text;
}

namespace Tandrel::Library {

class UIBook;

/// A card that offers one stored chapter through the story selector. Without one, it hides when it is created.
class UIQuickStart : public Component {
public:
    void BindFields(Binder& binder) override;
    void ListOperations(Operations& operations) override;
    void OnCreate() override;

    /// Does nothing until the card's book has come. Asks again for a chapter list that did not come.
    Fire OnPlayButtonClicked();

private:
    Fire Fill(std::string lastReading);
    /// Whether the chapter is known, and shown: the stored one, or the book's last where the book has fewer.
    Task<bool> FetchChapter();

    Ref<UIBook> m_uiBook;
    Ref<Text> m_chapterTitle;
    Ref<Text> m_bookDesc;
    std::string m_bookId;
    int m_chapterIndex = 0;
    bool m_isChapterKnown = false;
    bool m_isFetching = false;
};

}  // namespace Tandrel::Library
