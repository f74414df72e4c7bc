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

    /// Does nothing until the card is filled.
    void OnPlayButtonClicked() const;

private:
    Fire Fill(std::string lastReading);

    Ref<UIBook> m_uiBook;
    Ref<Text> m_chapterTitle;
    Ref<Text> m_bookDesc;
    std::string m_bookId;
    int m_chapterIndex = 0;
};

}  // namespace Tandrel::Library
