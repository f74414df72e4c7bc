/*
 * Loads pictures through TextureManager and checks where they come from and what a failed load
 * leaves behind. The server's request count and the data folder show what the returned picture
 * cannot tell.
 */
#include <filesystem>

#include "core/files/TextureManager.h"
#include "engine/io/Resources.h"
#include "support/ServerTest.h"

namespace Tandrel::Files {
namespace {

using TextureManagerTest = ServerTest;

TEST_F(TextureManagerTest, APictureComesFromMemoryThenTheDiskThenItsLink) {
    m_requests.Answer("/gem.png", {.body = Resources::Read("ui/gem.png").value()});
    const auto gem = Await(TextureManager::LoadTexture(m_server.Url() + "/gem.png", "pictures/gem.png"));
    ASSERT_TRUE(gem);
    EXPECT_EQ(Await(TextureManager::LoadTexture("", "pictures/gem.png")), gem);

    // The restart drops what was in memory, so the gem now has to come from the disk, while
    // "given.png" is the sprite that the component brings along.
    Restart();
    Show(R"(<Object><Component type="TextureManager" bookCoverUrl="given.png" bookCoverSprite="ui/coin"/></Object>)");
    Step();
    EXPECT_TRUE(Await(TextureManager::LoadTexture("", "given.png")));
    EXPECT_TRUE(Await(TextureManager::LoadTexture("", "pictures/gem.png")));
    EXPECT_EQ(m_requests.Count("/"), 1);
}

TEST_F(TextureManagerTest, AFailureGivesNothingAndStoresNothing) {
    m_requests.Answer("/page", {.body = "<html>"});
    m_requests.Answer("/gem.png", {.body = Resources::Read("ui/gem.png").value()});
    // A blank link, a page that does not exist, a page that is no picture, and a path that leads
    // out of the data folder. The last has a good picture behind its link, so the path alone must
    // make it fail.
    const std::pair<std::string, std::string> cases[] = {{" ", "a.png"},
                                                         {m_server.Url() + "/missing", "a.png"},
                                                         {m_server.Url() + "/page", "a.png"},
                                                         {m_server.Url() + "/gem.png", "../a.png"}};
    for (const auto& [url, path] : cases) {
        EXPECT_FALSE(Await(TextureManager::LoadTexture(url, path))) << url;
        EXPECT_FALSE(std::filesystem::exists(m_dataFolder.Path() / path)) << url;
    }
    EXPECT_EQ(TimesLogged("Could not download image"), std::size(cases));
}

}  // namespace
}  // namespace Tandrel::Files
