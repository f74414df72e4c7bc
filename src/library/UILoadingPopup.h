#pragma once

#include "engine/runtime/Component.h"
#include "library/BookOpener.h"

namespace Tandrel::Library {

/// A light loading overlay, from which the reader can go back to the details of the current book.
class UILoadingPopup : public Component {
public:
    static inline Ref<UILoadingPopup> instance;

    void ListOperations(Operations& operations) override;
    void OnCreate() override;

    void BackHomeBookDetail();

    /// Which of two backgrounds was drawn: 1 or 2.
    int bg = 1;

private:
    BookOpener m_opener;
};

}  // namespace Tandrel::Library
