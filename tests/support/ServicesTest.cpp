/*
 * Builds a resource folder for the test in which the screens are its own and everything else links
 * to the program's resources, then starts on the first screen.
 */
#include "support/ServicesTest.h"

#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/runtime/Screens.h"

namespace Tandrel {

namespace fs = std::filesystem;

void ServicesTest::Launch(const std::string& startScreen) {
    for (const auto& entry : fs::directory_iterator(Files::ProgramFolder() / "resources")) {
        const fs::path link = m_resources.Path() / entry.path().filename();
        // The "screens" entry is left out, since a link there would send the files written below
        // into the program's own resources. Links that exist are kept, so a second launch does not
        // fail on them.
        if (link.filename() != "screens" && !fs::exists(link)) fs::create_symlink(entry.path(), link);
    }
    Files::WriteWhole(m_resources.Path() / "screens/Home.xml", "<Screen/>");
    Files::WriteWhole(m_resources.Path() / "screens/Chapter.xml", "<Screen/>");
    Files::WriteWhole(
        m_resources.Path() / "screens/Start.xml",
        "<Screen>" + startScreen + R"(<Include template="CoreServices"/><Include template="LoadingScreen"/></Screen>)");
    Resources::SetFolder(m_resources.Path());
    Screens::SetList({"Start", "Home", "Chapter"});
    // Indices follow the list above: 0 is Start, 1 is Home, 2 is Chapter.
    GoToScreen(0);
}

void ServicesTest::GoToScreen(int index) {
    Screens::Load(index);
    Step();
}

}  // namespace Tandrel
