#pragma once

#include <string>

#include "engine/runtime/Component.h"

namespace Tandrel {
class Text;
}

namespace Tandrel::Story {

/// The writer's note: the book's description and its author. The chapter's settings open it.
class UIPopupWriterSpeech : public Component {
public:
    void BindFields(Binder& binder) override;

    void AssignBookInfo(std::string info) const;
    void AssignBookAuthor(std::string author) const;

private:
    Ref<Text> infoText;
    Ref<Text> authorText;
};

}  // namespace Tandrel::Story
