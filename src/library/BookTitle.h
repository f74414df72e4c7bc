#pragma once

#include <string>
#include <vector>

#include "core/utility/PlacedService.h"

namespace Tandrel::Library {

/// Titles and id numbers of books that a screen file lists, kept for the whole run.
class BookTitle : public PlacedService<BookTitle> {
public:
    void BindFields(Binder& binder) override;
    void OnCreate() override;

    const std::vector<std::string>& GetBookNum() const { return bookIDNum; }

    std::vector<std::string> bookTitle;
    std::vector<std::string> bookIDNum;
    int bookNum = 0;
};

}  // namespace Tandrel::Library
