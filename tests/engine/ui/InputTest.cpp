/*
 * Plays taps, drags, key strokes and wheel turns against small markup screens and checks which
 * control answers. A test shows its markup, queues input through the UiTest helpers and then reads
 * the live components; Clicked turns a gesture into the names of the buttons it clicked, so an
 * empty string means that none was. Points are canvas units from the top left, with y growing
 * downwards. Later checks in a test build on what earlier gestures left behind, so their order
 * matters.
 */
#include "engine/ui/BoxCollider.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Popup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTest.h"

namespace Tandrel {
namespace {

class Touches : public UiTest {
protected:
    /// The names of the buttons that a gesture clicks.
    std::string Clicked(Vec2 from, std::optional<Vec2> to = std::nullopt) {
        std::string names;
        for (const Ref<Button>& button : m_canvas->GetComponentsInChildren<Button>(true)) {
            // Clearing first leaves one handler per button, so a later call in the same test does
            // not add a name twice.
            button->onClick.Clear();
            button->onClick.Add([&names, button] { names += button->Owner().name; });
        }
        Drag(from, to.value_or(from));
        return names;
    }
};

TEST_F(Touches, APressReachesExactlyOneTarget) {
    ShowCanvas(R"(<Button name="back"/>
                  <Button name="small" left="0" top="0" size="40"><Panel size="20" fill="white"/></Button>
                  <Button name="beside" left="50" top="0" size="40"/>
                  <Button name="off" left="0" top="200" size="200" interactable="false"/>
                  <Panel left="0" top="400" size="200" fill="white"/>
                  <Panel left="0" top="600" size="200" fill="white/50"/>
                  <Panel name="group" left="0" top="800" size="200"><CanvasGroup/><Button name="inner"/></Panel>)");
    // The white panel inside the button lies under this point, so the press has to pass from the
    // child to the button around it.
    EXPECT_EQ(Clicked({20, 20}), "small");
    // Centred on 20, an area of 120 units reaches from -40 to 80, so y = 75 still hits.
    EXPECT_EQ(Clicked({10, 75}), "small") << "a small control takes taps over 120 units";
    // The widened area of "beside" starts at 70 - 60 = 10 and covers x = 35 too, but the point
    // lies within the real 40 units of "small", which wins.
    EXPECT_EQ(Clicked({35, 20}), "small") << "but not from its neighbour";
    // A disabled button and an opaque panel both stop the press before "back", which fills the
    // canvas, while the half-transparent panel lets it through.
    EXPECT_EQ(Clicked({100, 300}), "");
    EXPECT_EQ(Clicked({100, 500}), "");
    EXPECT_EQ(Clicked({100, 700}), "back");
    EXPECT_EQ(Clicked({100, 900}, Vec2{100, 1200}), "") << "the finger left before it was lifted";

    // A group that is not interactable still blocks the press; "back" gets it once the group stops
    // blocking raycasts as well.
    Get<CanvasGroup>("group")->interactable = false;
    EXPECT_EQ(Clicked({100, 900}), "");
    Get<CanvasGroup>("group")->blocksRaycasts = false;
    EXPECT_EQ(Clicked({100, 900}), "back");
}

TEST_F(Touches, ADragOnAButtonScrollsTheViewOfItsDirectionAndDoesNotClick) {
    ShowCanvas(R"(<Scroll name="page"><Column>
                    <Scroll name="shelf" horizontal="true"><Row><Button name="card" width="3000" height="800"/></Row></Scroll>
                    <Panel height="4000"/></Column></Scroll>)");
    const Object& page = Get<ScrollView>("page")->Content();
    const Object& shelf = Get<ScrollView>("shelf")->Content();

    // The finger moves 200 sideways and 10 down, so the shelf takes the drag and the page around
    // it stays put.
    EXPECT_EQ(Clicked({900, 600}, Vec2{700, 610}), "");
    EXPECT_LE(shelf.position.x, -200);
    EXPECT_EQ(page.position.y, 0);
    StepSeconds(3);
    const float rest = shelf.position.x;
    EXPECT_LT(rest, -400) << "it glides on";

    EXPECT_EQ(Clicked({500, 600}, Vec2{510, 500}), "");
    EXPECT_LE(page.position.y, -100);
    EXPECT_EQ(shelf.position.x, rest);

    // Pulls the page beyond its top, where its position turns positive. A normalized position of 1
    // is the top and 0 the bottom.
    Drag({500, 100}, {500, 1800});
    EXPECT_GT(page.position.y, 0);
    StepSeconds(2);
    EXPECT_EQ(Get<ScrollView>("page")->VerticalNormalizedPosition(), 1) << "it springs back from past its end";

    Input::QueueWheel({500, 400}, {0, -99999});
    Step();
    EXPECT_EQ(Get<ScrollView>("page")->VerticalNormalizedPosition(), 0);
}

TEST_F(Touches, APopupKeepsTapsFromTheScreenAndAnswersNoneWhileItCloses) {
    ShowCanvas(R"(<Button name="back"/>
                  <Popup name="popup" width="400"><Button name="ok" height="400"/></Popup>)");
    EXPECT_EQ(Clicked({10, 10}), "");
    EXPECT_EQ(Clicked({540, 960}), "ok");
    Get<Popup>("popup")->Hide();
    // No frame runs after Hide, so the popup must stop taking taps at once, not when it has
    // finished closing.
    EXPECT_FALSE(Input::TapTargetAt({540, 960}));
    StepSeconds(0.5);
    EXPECT_FALSE(m_canvas->Find("popup")->IsActive());
    EXPECT_EQ(Clicked({540, 960}), "back");
}

TEST_F(Touches, AViewWhoseParentIsHiddenWhileItClosesStaysClosed) {
    ShowCanvas(R"(<Panel name="page"><Popup name="popup" size="400"/></Panel>)");
    StepSeconds(0.5);
    Get<Popup>("popup")->Hide();
    // Hiding the page interrupts the closing, and showing it again must not bring the popup back.
    m_canvas->Find("page")->SetActive(false);
    m_canvas->Find("page")->SetActive(true);
    EXPECT_FALSE(m_canvas->Find("popup")->IsActive());
}

TEST_F(Touches, FieldsTogglesAndSlidersFollowThePlayer) {
    ShowCanvas(R"(<Column><InputField name="field" height="200" characterLimit="4"/>
                    <Toggle name="toggle" height="200"><Panel name="onLook"/><Panel name="offLook"/></Toggle>
                    <Slider name="slider" height="200"><Panel name="fillRect"/></Slider></Column>)");
    Input::QueueText("unfocused");
    TapAt({540, 100});
    // The newline is dropped, the next four characters fill the limit and "!" is one too many.
    // Backspace then removes the whole emoji, not one of its bytes.
    Input::QueueText("Zo\në😀!");
    Input::QueueKey("Backspace");
    Step();
    EXPECT_EQ(Get<InputField>("field")->GetText(), "Zoë");

    TapAt({540, 300});
    EXPECT_TRUE(m_canvas->Find("onLook")->IsActive());
    EXPECT_FALSE(m_canvas->Find("offLook")->IsActive());

    // The slider is 1080 wide, so ending at 270 fills a quarter of it.
    Drag({10, 500}, {270, 500});
    EXPECT_EQ(RectOf("fillRect"), (Rect{{0, 400}, {270, 200}}));
}

TEST_F(Touches, AFieldKeepsTheCaretAndTheLastLettersInView) {
    ShowCanvas(R"(<InputField name="field" left="0" top="0" width="400" height="120" padding="0 40"
                              maxLines="1" characterLimit="0"/>)");
    const Ref<InputField> field = Get<InputField>("field");
    const Ref<Text> shown = field->GetComponent<Text>();
    TapAt({200, 60});
    Input::QueueText("Aurelianna Wolfhart-Montgomery of Vesper");
    Step();
    const std::string& typed = field->GetText();
    EXPECT_EQ(typed, "Aurelianna Wolfhart-Montgomery of Vesper");
    // The field hands the text component just the end of what was typed, which leaves that
    // component nothing to cut.
    EXPECT_LT(shown->GetText().size(), typed.size());
    EXPECT_TRUE(typed.ends_with(shown->GetText()));
    EXPECT_FALSE(shown->IsTruncated());

    // One more letter pushes one out at the start; taking letters away brings the start back.
    Input::QueueText("s");
    Step();
    EXPECT_TRUE(shown->GetText().ends_with("Vespers"));
    EXPECT_FALSE(shown->IsTruncated());
    // Of 41 characters, 31 go and the 10 of "Aurelianna" stay.
    for (int i = 0; i < 31; ++i) Input::QueueKey("Backspace");
    Step();
    EXPECT_EQ(shown->GetText(), "Aurelianna");

    // Without the keyboard, the field shows its text from the start again.
    Input::QueueText(" Wolfhart-Montgomery of Vesper");
    Input::QueueKey("Escape");
    Step();
    EXPECT_EQ(shown->GetText(), "Aurelianna Wolfhart-Montgomery of Vesper");
    EXPECT_TRUE(shown->IsTruncated());
}

TEST_F(Touches, AColliderReportsPressesOnlyWhileEnabled) {
    const auto collider =
        Show(R"(<Object position="1,2"><BoxCollider size="1"/></Object>)")->GetComponent<BoxCollider>();
    int presses = 0;
    collider->onPress.Add([&] { ++presses; });
    TapAt({540, 960});
    // A world unit is 192 pixels here and the world's y grows upwards, so (1, 2) lies at (732,
    // 576). The tap before this one hits the world's origin, outside the box.
    TapAt({540 + 192, 960 - 2 * 192});
    collider->SetEnabled(false);
    TapAt({540 + 192, 960 - 2 * 192});
    EXPECT_EQ(presses, 1);
}

}  // namespace
}  // namespace Tandrel
