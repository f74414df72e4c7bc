#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/AssetSource.h"

namespace Tandrel {
class JsonReader;
class Sprite;
}  // namespace Tandrel

namespace Tandrel::Files {

/// The asset of the data bundle: the shop's packs, the shelves of each language, and the banner's books.
class MiscData {
public:
    enum class ItemType { gem, ticket };

    struct IAPContentStruct {
        void Read(const JsonReader& json);

        ItemType itemType = ItemType::gem;
        int itemCount = 0;
    };

    struct IAPStruct {
        void Read(const JsonReader& json);

        /// The store's product id.
        std::string IAPName;
        std::string imagePathInBundle;
        std::shared_ptr<const Sprite> iapImage;
        std::vector<IAPContentStruct> IAPContent;
        float IAPPrice_HKD = 0;
        float IAPPrice_USD = 0;
    };

    static std::shared_ptr<const MiscData> Load(const AssetSourcePtr& source, std::string_view path);

    void Read(const JsonReader& json);

    /// A product that the table does not list costs 0, holds nothing and has no picture.
    float ReadIAPPriceHKD(std::string_view iapName) const { return Pack(iapName).IAPPrice_HKD; }
    float ReadIAPPriceUSD(std::string_view iapName) const { return Pack(iapName).IAPPrice_USD; }
    const std::vector<IAPContentStruct>& ReadIAPContent(std::string_view iapName) const {
        return Pack(iapName).IAPContent;
    }
    std::shared_ptr<const Sprite> ReadIAPImage(std::string_view iapName) const { return Pack(iapName).iapImage; }

    bool ReadBookshelfMatchLanguage(std::string_view bookshelfID, int currentLangIndex) const;
    bool ReadBookshelfIncludeInGame(std::string_view bookshelfID) const;
    const std::vector<std::string>& ReadBookBannerIDList() const { return bookBannerID; }

    std::vector<IAPStruct> iAPList;
    std::vector<std::string> bookshelfID_Eng0;
    std::vector<std::string> bookshelfID_Por1;
    std::vector<std::string> bookshelfID_Spa2;
    std::vector<std::string> bookBannerID;

private:
    const IAPStruct& Pack(std::string_view iapName) const;
};

}  // namespace Tandrel::Files
