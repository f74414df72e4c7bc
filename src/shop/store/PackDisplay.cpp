/*
 * Fills a product's picture and amounts from the pack table, anew at each showing. The product id
 * is bound without a check, while the other fields may stay null and are then skipped.
 */
#include "shop/store/PackDisplay.h"

#include "core/files/MiscAssetsBundleManager.h"
#include "engine/runtime/Binder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tandrel::Store {

void PackDisplay::BindFields(Binder& binder) {
    binder.Field("product", m_productId);
    if (binder.Has("picture")) binder.Field("picture", m_picture);
    if (binder.Has("gems")) binder.Field("gems", m_gems);
    if (binder.Has("tickets")) binder.Field("tickets", m_tickets);
}

void PackDisplay::OnShow() {
    const auto table = Files::MiscAssetsBundleManager::instance->miscData;
    if (m_picture) m_picture->SetSprite(table->ReadIAPImage(m_productId));
    for (const auto& [type, count] : table->ReadIAPContent(m_productId)) {
        // Whatever is not a gem goes to the ticket label; of two entries for one label, the later
        // stays.
        const Ref<Text> label = type == Files::MiscData::ItemType::gem ? m_gems : m_tickets;
        if (label) label->SetText(std::to_string(count));
    }
}

}  // namespace Tandrel::Store
