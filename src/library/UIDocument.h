#pragma once

#include <memory>

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Operations.h"

namespace Tandrel::Library {

/// A row that shows one of the server's documents. It lives until its list fetches again.
template <class TDocument>
class UIDocument : public Component {
public:
    using DocumentPtr = std::shared_ptr<TDocument>;

    void ListOperations(Operations& operations) override { operations.Add("OnClick", this, &UIDocument::OnClick); }

    virtual void Init(DocumentPtr shown) { m_document = std::move(shown); }
    void OnClick() { onClick(this); }

    const DocumentPtr& document() const { return m_document; }

    Event<Ref<UIDocument>> onClick;

protected:
    UIDocument() = default;

private:
    DocumentPtr m_document;
};

}  // namespace Tandrel::Library
