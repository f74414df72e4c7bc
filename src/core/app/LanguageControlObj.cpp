/*
 * Reads the language list page's data from a JSON asset. `Load` parses the object, which in turn
 * reads its rows.
 */
#include "core/app/LanguageControlObj.h"

#include "engine/graphics/Sprite.h"
#include "engine/io/JsonAsset.h"
#include "engine/io/Resources.h"

namespace Tandrel::App {

void LanguageBar::Read(const JsonReader& json) {
    std::string icon;
    json.Field("icon_Language", icon);
    // The JSON holds the sprite's resource name; the sprite itself is loaded while the row is
    // read.
    icon_Language = Resources::Load<Sprite>(icon);
    json.Field("name_Language", name_Language);
    json.Field("show_language", show_language);
}

std::shared_ptr<const LanguageControlObj> LanguageControlObj::Load(const AssetSourcePtr& source,
                                                                   std::string_view path) {
    return ReadJsonAsset<LanguageControlObj>(*source, path);
}

void LanguageControlObj::Read(const JsonReader& json) {
    int type = 0;
    json.Field("languageType", type);
    // The file stores the position in the enum, so 2 becomes `FRENCH`.
    languageType = static_cast<LanguageType>(type);
    json.Field("languageBars", languageBars);
}

}  // namespace Tandrel::App
