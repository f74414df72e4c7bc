#pragma once

#include <any>
#include <memory>
#include <ranges>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/runtime/Binder.h"
#include "engine/runtime/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "library/UIDocument.h"

namespace Tandrel::Library {

/// A list that owns one of the server's collections, and shows a row for each of its documents.
template <class TCollection, class TDocument>
class UICollection : public Component {
public:
    using Options = std::vector<std::any>;
    using Populates = std::vector<std::string>;
    using Row = UIDocument<TDocument>;

    void BindFields(Binder& binder) override {
        binder.Field("m_fetchOnAwake", m_fetchOnAwake);
        binder.Field("m_ascendingList", m_ascendingList);
        binder.Field("m_canvasGroup", m_canvasGroup);
        binder.Field("m_prefab", m_prefab);
        binder.Field("m_list", m_list);
    }

    /// Each list says what its options are, and goes on to make its collection.
    virtual void Init(const Options&) { m_canvasGroup->SetVisible(true); }

    /// Replaces the rows. Nobody need wait: an error that no one takes is logged.
    virtual Task<> Fetch(Populates populates) {
        const Documents documents = co_await Refetch(std::move(populates));
        for (std::size_t i = 0; i < documents.size(); ++i) {
            CreateUIObject(documents[m_ascendingList ? i : documents.size() - 1 - i]);
        }
    }

    const std::shared_ptr<TCollection>& collection() const { return m_collection; }

protected:
    using Documents = std::vector<std::shared_ptr<TDocument>>;

    virtual void OnClick(Ref<Row> target) = 0;

    /// Destroys the rows and gives the documents of a new fetch: none when the list has gone meanwhile.
    Task<Documents> Refetch(Populates populates) {
        for (const Ref<Row>& row : std::exchange(m_uiDocuments, {})) row->Owner().Destroy();
        const auto fetched = m_collection;
        co_await fetched->Fetch(std::move(populates));
        if (IsBeingDestroyed()) co_return Documents();
        if (!fetched->documents) throw std::runtime_error("The server sent no list for " + Owner().name);
        co_return *fetched->documents;
    }

    void CreateUIObject(std::shared_ptr<TDocument> document) {
        const Ref<Row> row = m_prefab.Instantiate<Row>(m_list.Get());
        row->Init(std::move(document));
        row->onClick.Add(this, &UICollection::OnClick);
        m_uiDocuments.push_back(row);
    }

    std::shared_ptr<TCollection> m_collection;
    bool m_fetchOnAwake = true;
    bool m_ascendingList = false;
    Ref<CanvasGroup> m_canvasGroup;
    Template m_prefab;
    Ref<Object> m_list;
    std::vector<Ref<Row>> m_uiDocuments;
};

}  // namespace Tandrel::Library
