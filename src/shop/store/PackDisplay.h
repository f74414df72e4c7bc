#pragma once

#include <string>

#include "engine/runtime/Component.h"

namespace Tandrel {
class Image;
class Text;
}  // namespace Tandrel

namespace Tandrel::Store {

/// Shows what the pack table says of one product. It fills only the fields that its screen file names.
class PackDisplay : public Component {
public:
    void BindFields(Binder& binder) override;
    void OnShow() override;

private:
    std::string m_productId;
    Ref<Image> m_picture;
    Ref<Text> m_gems;
    Ref<Text> m_tickets;
};

}  // namespace Tandrel::Store
