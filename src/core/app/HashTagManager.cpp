/*
 * Loads the packaged hashtag table on the first frame and answers lookups in the current language.
 * Until then the map is empty, and each lookup gives an empty text.
 */
#include "core/app/HashTagManager.h"

#include "core/app/MultiLanguageManager.h"
#include "engine/io/JsonReader.h"
#include "engine/io/Resources.h"

namespace Tandrel::App {
namespace {

struct HashTagStruct {
    void Read(const JsonReader& json) {
        json.Field("id", id);
        json.Field("hashTag", hashTag);
    }

    std::string id;
    std::vector<std::string> hashTag;
};

}  // namespace

void HashTagManager::OnCreate() {
    ClaimInstance("HashTagManager already exists, destory object");
}

void HashTagManager::OnFirstFrame() {
    // A missing file counts as an empty table, not as an error.
    const std::string table = Resources::Read("hashtags.json").value_or("[]");
    for (const auto& [id, texts] : JsonReader::Parse<std::vector<HashTagStruct>>(table)) {
        // An entry needs at least two texts, at indexes 0 and 1. The first bad or repeated entry
        // ends the loading: earlier entries stay, later ones are not read.
        if (texts.size() <= kPortuguese || !m_hashTags.emplace(id, Texts{texts[kEnglish], texts[kPortuguese]}).second) {
            return Log::Error("The hashtag {} is repeated or lacks a text", id);
        }
    }
}

std::string HashTagManager::GetHashTag(const std::string& id) const {
    const int language = MultiLanguageManager::CurrentLanguage();
    std::string text;
    if (const auto entry = m_hashTags.find(id); entry != m_hashTags.end()) {
        if (language == kEnglish) text = entry->second.english;
        if (language == kPortuguese) text = entry->second.portuguese;
    }
    if (text.empty()) Log::Info("No hashtag with id: {}", id);
    return text;
}

}  // namespace Tandrel::App
