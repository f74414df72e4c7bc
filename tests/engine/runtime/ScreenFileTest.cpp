/*
 * Shows screens written as markup and checks what they become: an included template is copied with
 * its parameters filled in, its named objects are bound to the fields of that copy's Card, and a
 * fault is reported with its file and line. The fixture registers Card in the catalogue before a
 * test runs, so that markup can create it by its type name.
 */
#include "engine/io/Files.h"
#include "engine/runtime/Binder.h"
#include "engine/runtime/Catalog.h"
#include "engine/runtime/Markup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"

namespace Tandrel {
namespace {

class Card : public Component {
public:
    void BindFields(Binder& binder) override {
        // A single reference must be found: markup without a title, or with one that has no Text,
        // is refused. The list below gathers the objects that share its name.
        binder.Field("title", title);
        binder.Field("dots", dots);
    }
    void ListOperations(Operations& operations) override { operations.Add("Pick", this, &Card::Pick); }
    void Pick(int number) { picked = number; }

    Ref<Text> title;
    std::vector<Ref<Object>> dots;
    int picked = -1;
};

class ScreenFiles : public EngineTest {
protected:
    ScreenFiles() { Catalog::Current().Add<Card>(); }
};

TEST_F(ScreenFiles, EachCopyOfATemplateBindsItsOwnObjects) {
    // caption falls back to "none" when the Include gives none, and $1 names no parameter, so it
    // stays as written. $index counts from 0, so the second button picks 1.
    Files::WriteWhole(m_dataFolder.Path() / "templates/Card.xml", R"(
        <Panel params="caption=none"><Component type="Card"/><Text name="title" text="$caption for $1"/>
          <Repeat count="2"><Button name="dots" action="Card.Pick" argument="$index"/></Repeat>
          <Button name="dots" debug="true"/></Panel>)");
    Resources::SetFolder(m_dataFolder.Path());
    const auto cards = Show(R"(<Panel><Include template="Card"/><Include template="Card" caption="Two"/></Panel>)")
                           ->GetComponentsInChildren<Card>();

    EXPECT_EQ(cards[0]->title->GetText(), "none for $1");
    EXPECT_EQ(cards[1]->title->GetText(), "Two for $1");
    // Two from the Repeat: the third button named dots is marked debug and is left out.
    ASSERT_EQ(cards[1]->dots.size(), 2u);
    cards[1]->dots[1]->GetComponent<Button>()->onClick();
    EXPECT_EQ(cards[0]->picked, -1);
    EXPECT_EQ(cards[1]->picked, 1);
}

TEST_F(ScreenFiles, AFaultNamesTheFileTheLineAndTheCulprit) {
    const std::pair<const char*, const char*> cases[] = {
        {"<Wobble/>", "Wobble"},
        {"<Text wobble='1'/>", "wobble"},
        {"<Text fontSize='big'/>", "big"},
        {"<Text style='wobbly'/>", "wobbly"},
        {"<Text color='puce'/>", "puce"},
        {"<Image sprite='ui/nothing'/>", "ui/nothing"},
        {"<Button action='Card.Wobble'/>", "Card.Wobble"},
        {"<Component type='Wobbler'/>", "Wobbler"},
        {"<Component type='Card'/>", "title"},
        {"<Component type='Card' title='self'/>", "has no Text"},
        {"<Include template='Nothing'/>", "templates/Nothing.xml"},
        {"<Text text=unquoted/>", "attribute"},
    };
    for (const auto& [line, culprit] : cases) {
        // The faulty element stands on the second of three lines, hence the 2 in the expected
        // message.
        const auto show = [markup = std::string("<Panel>\n") + line + "\n</Panel>"] { Show(markup); };
        using namespace testing;
        EXPECT_THAT(show, ThrowsMessage<ContentError>(AllOf(StartsWith("test.xml:2: "), HasSubstr(culprit)))) << line;
    }
}

}  // namespace
}  // namespace Tandrel
