#pragma once

#include "core/content/Collections.h"
#include "library/UIHomeList.h"

namespace Tandrel::Library {

/// The carousels at the top of the home page.
class UIHomeBanner : public UIHomeList<Content::BannerList, Content::Banner> {
public:
    void OnCreate() override {
        Init({});
        FetchWithCategories();
    }
};

}  // namespace Tandrel::Library
