/*
 * Loads the packaged screens, popups and templates, and finds component types that none of them
 * uses. A first pass parses each file as markup and gathers what it includes; a second builds the
 * files that are not included and strikes the types it meets off the list of names in the catalog.
 * The engine's own types are struck off beforehand, so a leftover name is a game component without
 * a file.
 */
#include <filesystem>
#include <set>

#include "engine/EngineCatalog.h"
#include "engine/io/Resources.h"
#include "engine/runtime/Markup.h"
#include "engine/runtime/Template.h"
#include "support/GameTest.h"

namespace Tandrel {
namespace {

std::set<std::string> ScreenFilePaths() {
    std::set<std::string> paths;
    for (const std::string folder : {"screens", "popups", "templates"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Resources::PathOf(folder))) {
            if (entry.is_regular_file())
                paths.insert(entry.path().lexically_relative(Resources::PathOf("")).replace_extension());
        }
    }
    return paths;
}

void CollectIncludes(const Markup& markup, std::set<std::string>& paths) {
    if (markup.element == "Include") {
        paths.insert(markup.Find("popup") ? "popups/" + markup.Get("popup") : "templates/" + markup.Get("template"));
    }
    for (const Markup& child : markup.children) CollectIncludes(child, paths);
}

class PackagedScreens : public GameTest {
protected:
    PackagedScreens() : GameTest({.isDebug = true}) {}
};

TEST_F(PackagedScreens, EveryFileLoadsAndEveryComponentOfTheGameIsInOne) {
    std::set<std::string> included;
    for (const std::string& path : ScreenFilePaths()) {
        CollectIncludes(Markup::Parse(Resources::Read(path + ".xml").value(), path), included);
    }

    const std::vector<std::string> known = Catalog::Current().TypeNames();
    std::set<std::string> unused(known.begin(), known.end());
    Catalog engine;
    AddEngineTypes(engine);
    for (const std::string& type : engine.TypeNames()) unused.erase(type);

    // An included file may name objects of the file around it, and is loaded with that.
    for (const std::string& path : ScreenFilePaths()) {
        if (included.contains(path)) continue;
        Template::Load(path).Build()->Search(true, [&](Object& object) {
            for (const auto& share : object.Components()) {
                // Through this reference typeid gives the type of the actual object, not
                // Component.
                const Component& component = *share;
                unused.erase(TypeName(typeid(component)));
            }
            // False for each object keeps the search going through the tree.
            return false;
        });
    }
    EXPECT_THAT(unused, testing::IsEmpty());
}

}  // namespace
}  // namespace Tandrel
