#pragma once

#include "core/content/Story.h"
#include "library/UIDocument.h"

namespace Tandrel {
class Text;
}

namespace Tandrel::Library {

/// A story's row in the story selector: its name, and the time of day at which it was made.
class UIStory : public UIDocument<Content::Story> {
public:
    void BindFields(Binder& binder) override;
    void Init(DocumentPtr story) override;

private:
    Ref<Text> m_storyId;
    Ref<Text> m_time;
};

}  // namespace Tandrel::Library
