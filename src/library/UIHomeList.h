#pragma once

#include <algorithm>

#include "core/app/Config.h"
#include "library/UICollection.h"

namespace Tandrel::Library {

/// What the lists of shelves, banners and libraries share: each fetches its rows once, when it is created, and shows
/// them in the order of their indexes.
template <class TCollection, class TDocument>
class UIHomeList : public UICollection<TCollection, TDocument> {
public:
    using Base = UICollection<TCollection, TDocument>;

    void Init(const Base::Options& options) override {
        Base::Init(options);
        this->m_collection = std::make_shared<TCollection>(App::Config::ServerUrl());
        if (this->m_fetchOnAwake) FetchWithCategories();
    }

    Task<> Fetch(Base::Populates populates) override {
        auto documents = co_await this->Refetch(std::move(populates));
        std::ranges::stable_sort(documents, [this](const auto& a, const auto& b) {
            return this->m_ascendingList ? a->index < b->index : b->index < a->index;
        });
        for (const auto& document : documents) {
            if (HasRow(*document)) this->CreateUIObject(document);
        }
    }

protected:
    void FetchWithCategories() { Fetch({"category"}); }
    virtual bool HasRow(const TDocument&) const { return true; }

private:
    /// The cards inside the rows take the taps.
    void OnClick(Ref<typename Base::Row>) override {}
};

}  // namespace Tandrel::Library
