#pragma once

#include "core/utility/PlacedService.h"

namespace Tandrel::Library {

/// Keeps the home screen's container for the rest of the run, so that its shelves are fetched and built only once.
class CacheBookShelf : public PlacedService<CacheBookShelf> {
public:
    void BindFields(Binder& binder) override;
    void OnCreate() override;

    void StartupBookshelf(bool stat) const { m_container->SetActive(stat); }

private:
    Ref<Object> m_container;
};

}  // namespace Tandrel::Library
