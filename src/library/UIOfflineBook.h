#pragma once

#include <memory>

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"

namespace Tandrel {
class Button;
class Image;
class Text;
}  // namespace Tandrel

namespace Tandrel::Content {
struct OfflineBook;
}

namespace Tandrel::Library {

/// The card of a built-in book, which the screen file places and binds.
class UIOfflineBook : public Component {
public:
    void BindFields(Binder& binder) override;
    void OnFirstFrame() override;

    const Content::OfflineBook& Book() const { return *m_offlineBook; }

private:
    Ref<Image> m_cover;
    Ref<Text> m_title;
    Ref<Text> m_hashtagDisplay;
    Ref<Button> m_btn;
    std::shared_ptr<const Content::OfflineBook> m_offlineBook;
    Event<> m_ClickBtnEvent;
};

}  // namespace Tandrel::Library
