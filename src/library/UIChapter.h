#pragma once

#include "core/content/Chapter.h"
#include "library/UIDocument.h"

namespace Tandrel {
class Text;
}

namespace Tandrel::Library {

/// A chapter's row in a `UIChapterList`.
class UIChapter : public UIDocument<Content::Chapter> {
public:
    void BindFields(Binder& binder) override;
    void Init(DocumentPtr chapter) override;

private:
    Ref<Text> m_chapterTitle;
};

}  // namespace Tandrel::Library
