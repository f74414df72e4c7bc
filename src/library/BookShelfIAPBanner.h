#pragma once

#include "engine/runtime/Component.h"

namespace Tandrel::Library {

/// The shop's banner among the home shelves. It keeps its place a little above the middle of those that are visible.
class BookShelfIAPBanner : public Component {
public:
    static inline Ref<BookShelfIAPBanner> instance;

    void OnCreate() override;

    void ReorderIAPBannerPosition();
};

}  // namespace Tandrel::Library
