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

namespace Tandrel::App {

enum class LanguageType { ENGLISH, SPANISH, FRENCH, GERMAN, TRADITIONAL_CHINESE, SIMPLIFIED_CHINESE };

/// One row of the language list page.
struct LanguageBar {
    void Read(const JsonReader& json);

    std::shared_ptr<const Sprite> icon_Language;
    std::string name_Language;
    /// Whether the row can be tapped.
    bool show_language = false;
};

/// The packaged data of the language list page.
struct LanguageControlObj {
    static std::shared_ptr<const LanguageControlObj> Load(const AssetSourcePtr& source, std::string_view path);

    void Read(const JsonReader& json);

    LanguageType languageType = LanguageType::ENGLISH;
    std::vector<LanguageBar> languageBars;
};

}  // namespace Tandrel::App
