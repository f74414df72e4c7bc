#pragma once

#include <map>
#include <string>

#include "core/utility/PlacedService.h"

namespace Tandrel::App {

/// Turns the hashtag ids that books carry into English or Portuguese texts, for the whole run.
class HashTagManager : public PlacedService<HashTagManager> {
public:
    void OnCreate() override;
    void OnFirstFrame() override;

    /// Empty, with a line in the log, for an unknown id and in Spanish.
    std::string GetHashTag(const std::string& id) const;

private:
    struct Texts {
        std::string english;
        std::string portuguese;
    };

    std::map<std::string, Texts> m_hashTags;
};

}  // namespace Tandrel::App
