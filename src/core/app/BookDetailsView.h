#pragma once

namespace Tandrel::App {

/// What the reading context needs of the book details pop-up, a component that derives from this too.
class BookDetailsView {
public:
    /// Shows the book anew after a restart: `number` is 1 for the chapter's, and 0 for the whole book's.
    virtual void ResetUIData(int number) = 0;

protected:
    ~BookDetailsView() = default;
};

}  // namespace Tandrel::App
