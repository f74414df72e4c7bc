#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Tandrel::Server {
class LocalServer;
}

namespace Tandrel::Bake {
struct Bundle;
}

namespace Tandrel {

/// A book of a test's own. Its scripts may name any of the game's art and sound.
struct FixtureBook {
    std::string id = "7e57b0000000000000000001";
    /// One JSON script for each chapter.
    std::vector<std::string> scripts;
    std::map<std::string, std::string> cast;
};

/// These add to what one server offers, and leave the baked folder as it is. The game reads the bundle catalogue when
/// it starts, so publish before that.
void Publish(Server::LocalServer& server, const FixtureBook& book);
void Publish(Server::LocalServer& server, const Bake::Bundle& bundle);

/// Packages a built-in book for the running game, whose resources from now on are a copy of the baked ones in `folder`.
void Package(const FixtureBook& book, const std::filesystem::path& folder);
/// The same for one file, which takes the place of the baked one at `path`, if there is one.
void Package(const std::filesystem::path& path, std::string_view bytes, const std::filesystem::path& folder);

}  // namespace Tandrel
