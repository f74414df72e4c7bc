/*
 * Follows the chosen language from the device setting or the stored choice to what the player
 * sees: labels, registered shelves, hashtags and the marks on the selection pages. Each test sets
 * the device language before it launches the app, then changes the language through the manager
 * and reads the outcome. One test walks the packaged table itself.
 */
#include <cstdlib>

#include "core/app/HashTagManager.h"
#include "core/app/MultiLanguageManager.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/runtime/Markup.h"
#include "engine/runtime/Strings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/ServicesTest.h"

namespace Tandrel::App {
namespace {

// The index in the names ties each mark to a language, so the tests can ask for "chosen1" with
// Portuguese and "chosen2" with Spanish. The canvas starts inactive.
constexpr auto kManagerWithPanel = R"(
    <Object>
      <Component type="MultiLanguageManager"/>
      <Canvas name="langSettingCanvas" active="false">
        <Repeat count="3"><Panel name="ImageContainer"><Panel name="chosen$index"/><Panel/></Panel></Repeat>
      </Canvas>
    </Object>)";

// Counts its refreshes, so a test can tell one from several.
struct FakeShelf : Component {
    void LanguageDisplayForceUpdate() { ++refreshes; }

    int refreshes = 0;
};

class LanguageTest : public ServicesTest {
protected:
    // French is none of the three languages, so tests that leave it set start in English.
    LanguageTest() { SetDeviceLanguage("fr_FR.UTF-8"); }
    // The environment belongs to the whole process and would otherwise carry the locale into later
    // tests.
    ~LanguageTest() override { unsetenv("LC_ALL"); }

    static void SetDeviceLanguage(const char* locale) { setenv("LC_ALL", locale, true); }
    static MultiLanguageManager& Manager() { return *MultiLanguageManager::instance; }
    static bool IsShown(std::string_view name) { return Manager().Owner().Find(name)->IsActive(); }
};

TEST_F(LanguageTest, TheDevicesLanguageHoldsUntilThePlayerHasChosen) {
    SetDeviceLanguage("pt_BR.UTF-8");
    Launch(kManagerWithPanel);
    EXPECT_EQ(Preferences::GetInt("LanguageIndex"), kPortuguese);
    EXPECT_TRUE(IsShown("chosen1"));

    Manager().ButtonSelectLanguage(kSpanish);
    EXPECT_TRUE(IsShown("chosen2") && !IsShown("chosen1"));
    Manager().ButtonEnableLangSettingCanvas(false);

    // The device is still set to Portuguese, so Spanish after the relaunch can only come from the
    // stored choice.
    Restart();
    Launch(kManagerWithPanel);
    EXPECT_EQ(Manager().ReadLangIndex(), kSpanish);
    EXPECT_FALSE(IsShown("langSettingCanvas"));
}

TEST_F(LanguageTest, AChangeReachesLabelsAndRowsOnce) {
    Launch();
    const auto label = Show(R"(<Text key="SignIn_Test"/>)")->GetComponent<Text>();
    const auto hidden = Show(R"(<Text key="SignIn_Test"/>)")->GetComponent<Text>();
    EXPECT_EQ(label->GetText(), "TEST SIGN-IN");
    // An inactive label must not miss the change: it has to show the new text once it is active
    // again.
    hidden->SetActive(false);
    const auto shelf = Place<FakeShelf>();
    Manager().RegisterUIBookshelfObject(shelf.Get());
    // The second registration must not count twice, and choosing English while it is current must
    // change nothing. Only the switch to Portuguese is left to refresh the shelf, hence one
    // refresh.
    Manager().RegisterUIBookshelfObject(shelf.Get());

    Manager().ButtonSelectLanguage(kEnglish);
    Manager().ButtonSelectLanguage(kPortuguese);
    hidden->SetActive(true);
    EXPECT_EQ(label->GetText(), "LOGIN DE TESTE");
    EXPECT_EQ(hidden->GetText(), "LOGIN DE TESTE");
    EXPECT_EQ(shelf->refreshes, 1);

    // An unknown key read from code gives an empty text and a log entry, whereas the same key in
    // markup throws.
    EXPECT_EQ(Manager().ReadContent("Nope"), "");
    EXPECT_TRUE(WasLogged("MultiLanguageManager: no queryKey [ Nope ] in the dict, pls fix"));
    EXPECT_THROW(Show(R"(<Text key="Nope"/>)"), ContentError);
}

TEST_F(LanguageTest, ThePackagedTableHasEveryRowInEveryLanguage) {
    Launch();
    EXPECT_FALSE(WasLogged("MultiLanguageManager: skipped"));
    for (const std::string& line : Split(Resources::Read("translations.csv").value(), '\n')) {
        // The key ends at the first comma; a line without one is taken whole. Empty keys and
        // comment rows hold no texts and are skipped.
        const std::string key = line.substr(0, line.find(','));
        if (key.empty() || Contains(key, "//")) continue;
        for (const int language : {kEnglish, kPortuguese, kSpanish}) {
            EXPECT_NE(Manager().ReadContentInLanguage(key, language), "") << key;
        }
    }
}

TEST_F(LanguageTest, HashtagsComeInEnglishAndPortugueseOnly) {
    Launch();
    const auto hashtagIn = [](int language, const std::string& id) {
        // A hashtag is looked up in the language current at the time of the call, so the language
        // is changed first.
        Manager().ChangeLangIndex(language);
        return HashTagManager::instance->GetHashTag(id);
    };
    EXPECT_EQ(hashtagIn(kEnglish, "slowburn"), "#SlowBurn");
    EXPECT_EQ(hashtagIn(kPortuguese, "slowburn"), "#AmorLento");
    EXPECT_EQ(hashtagIn(kSpanish, "slowburn"), "");
    EXPECT_EQ(hashtagIn(kEnglish, "unknown"), "");
    // One entry for the Spanish lookup of a known id and one for the unknown id.
    EXPECT_EQ(TimesLogged("No hashtag with id: "), 2);
}

TEST_F(LanguageTest, TheListPageMarksTheTappedRowAndChangesNoSetting) {
    Launch();
    const auto page = Show(R"(<Canvas><Include template="LanguagePage"/></Canvas>)")->Find("LanguagePage");
    Step(2);
    const auto isMarked = [&](int row) { return page->Child(row).Find("selectBtn")->IsActive(); };
    EXPECT_TRUE(isMarked(0));

    // The handler is called directly, without a touch. The mark moves to the third row while the
    // manager's language stays English.
    page->Child(2).Find("deselectBtn")->GetComponent<Button>()->onClick();
    EXPECT_TRUE(isMarked(2) && !isMarked(0));
    EXPECT_EQ(Manager().ReadLangIndex(), kEnglish);
}

}  // namespace
}  // namespace Tandrel::App
