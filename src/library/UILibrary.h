#pragma once

#include "core/content/Collections.h"
#include "library/UIHomeList.h"

namespace Tandrel::Library {

/// The library page's rows, fetched when the page is first opened.
class UILibrary : public UIHomeList<Content::LibraryList, Content::Library> {
public:
    void OnCreate() override { Init({}); }
};

}  // namespace Tandrel::Library
