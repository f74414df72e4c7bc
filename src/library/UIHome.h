#pragma once

#include "core/content/Collections.h"
#include "library/UIHomeList.h"

namespace Tandrel::Library {

/// The home page's shelves, which hold the loading screen until they are there.
class UIHome : public UIHomeList<Content::BookshelfList, Content::Bookshelf> {
public:
    void OnCreate() override;
    void OnShow() override;

    Task<> Fetch(Populates populates) override;

private:
    bool HasRow(const Content::Bookshelf& shelf) const override;
};

}  // namespace Tandrel::Library
