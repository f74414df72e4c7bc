/*
 * Reads the shop and shelf tables from JSON, attaches the pack pictures, and answers lookups by
 * product or shelf id. Loading has to finish before the object is shared, because it is handed out
 * as const from then on.
 */
#include "core/files/MiscData.h"

#include <algorithm>

#include "core/app/Language.h"
#include "engine/graphics/Sprite.h"
#include "engine/io/JsonAsset.h"

namespace Tandrel::Files {
namespace {

bool Lists(const std::vector<std::string>& ids, std::string_view id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

void MiscData::IAPContentStruct::Read(const JsonReader& json) {
    int type = 0;
    // The file holds the type as a number: 0 is gem and 1 is ticket, so the order of the enum is
    // part of the data format.
    json.Field("itemType", type);
    itemType = static_cast<ItemType>(type);
    json.Field("itemCount", itemCount);
}

void MiscData::IAPStruct::Read(const JsonReader& json) {
    json.Field("IAPName", IAPName);
    // In the file this field is a path; the picture itself is attached later by Load.
    json.Field("iapImage", imagePathInBundle);
    json.Field("IAPContent", IAPContent);
    json.Field("IAPPrice_HKD", IAPPrice_HKD);
    json.Field("IAPPrice_USD", IAPPrice_USD);
}

std::shared_ptr<const MiscData> MiscData::Load(const AssetSourcePtr& source, std::string_view path) {
    const auto data = ReadJsonAsset<MiscData>(*source, path);
    if (!data) return nullptr;
    // Reading JSON gives no access to the asset source, so the pictures need this second pass.
    for (IAPStruct& pack : data->iAPList) pack.iapImage = Sprite::Load(source, pack.imagePathInBundle);
    return data;
}

void MiscData::Read(const JsonReader& json) {
    json.Field("iAPList", iAPList);
    json.Field("bookshelfID_Eng0", bookshelfID_Eng0);
    json.Field("bookshelfID_Por1", bookshelfID_Por1);
    json.Field("bookshelfID_Spa2", bookshelfID_Spa2);
    json.Field("bookBannerID", bookBannerID);
}

bool MiscData::ReadBookshelfMatchLanguage(std::string_view bookshelfID, int currentLangIndex) const {
    switch (currentLangIndex) {
        case App::kEnglish: return Lists(bookshelfID_Eng0, bookshelfID);
        case App::kPortuguese: return Lists(bookshelfID_Por1, bookshelfID);
        case App::kSpanish: return Lists(bookshelfID_Spa2, bookshelfID);
        // An index other than the three languages matches no shelf.
        default: return false;
    }
}

bool MiscData::ReadBookshelfIncludeInGame(std::string_view bookshelfID) const {
    return Lists(bookshelfID_Eng0, bookshelfID) || Lists(bookshelfID_Por1, bookshelfID) ||
           Lists(bookshelfID_Spa2, bookshelfID);
}

const MiscData::IAPStruct& MiscData::Pack(std::string_view iapName) const {
    // Static, because the result is a reference and must stay valid after the call. Its defaults
    // are what the getters return for an unlisted product. If a name occurs twice, the first entry
    // wins.
    static const IAPStruct unlisted;
    const auto pack =
        std::find_if(iAPList.begin(), iAPList.end(), [&](const IAPStruct& each) { return each.IAPName == iapName; });
    return pack == iAPList.end() ? unlisted : *pack;
}

}  // namespace Tandrel::Files
