#pragma once

#include <memory>

#include "core/app/LanguageControlObj.h"
#include "core/utility/PlacedService.h"

namespace Tandrel::App {

/// Holds the data of the language list page for the whole run.
class LanguageController : public PlacedService<LanguageController> {
public:
    void BindFields(Binder& binder) override;
    void OnCreate() override;

    std::shared_ptr<const LanguageControlObj> languageControlObj;
};

}  // namespace Tandrel::App
