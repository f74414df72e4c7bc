#pragma once

#include <set>
#include <string>

namespace Tandrel::Bake {

struct BookSource;

/// The names of the assets that a book's scripts ask for, by kind.
struct ScriptAssets {
    static ScriptAssets Of(const BookSource& book);

    /// Those who speak on the stage. A voice on the phone or in the messenger needs no figure.
    std::set<std::string> speakers;
    std::set<std::string> backgrounds;
    std::set<std::string> props;
    std::set<std::string> icons;
    std::set<std::string> overlays;
    std::set<std::string> clips;
    std::set<std::string> music;
    std::set<std::string> sounds;
};

}  // namespace Tandrel::Bake
