/*
 * Checks where markup puts its elements and what ends up in a DrawList. The layout tests read
 * rectangles in screen pixels, partly without a frame in between, so a change has to show as soon
 * as it is read. The drawing tests compare whole lists with DrawsTheSameAs, or count vertices at
 * four per plain rectangle or glyph, to catch leftovers from an earlier draw.
 */
#include "engine/graphics/Camera.h"
#include "engine/graphics/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTest.h"

namespace Tandrel {
namespace {

using Layouts = UiTest;

TEST_F(Layouts, RectanglesLandWhereTheFileSays) {
    // Some sums behind the numbers: with left 48 and right 10%, the width is 1080 - 48 - 108 =
    // 924. The growing row has 1080 - 40 - 80 - 100 = 860 to share, so 3 parts of 4 make 645. In
    // the column, the inactive panel and the one with its own top take no room: 1920 - 20 - 5 - 10
    // = 1885. The popup is too tall, so it shrinks by half to 1824, which leaves 48 above and
    // below.
    const std::pair<const char*, Rect> cases[] = {
        {R"(<Panel name="a"/>)", {{0, 0}, {1080, 1920}}},
        {R"(<Panel name="a" size="100"/>)", {{490, 910}, {100, 100}}},
        {R"(<Panel name="a" left="48" right="10%" bottom="20" height="100"/>)", {{48, 1800}, {924, 100}}},
        {R"(<Panel name="a" top="0" width="50%" aspect="2" x="10"/>)", {{280, 0}, {540, 270}}},
        {R"(<Row padding="10 20" spacing="40" height="120" top="0"><Panel width="100"/><Panel grow="1"/>
            <Panel name="a" grow="3" height="50"/></Row>)",
         {{415, 35}, {645, 50}}},
        {R"(<Column justify="end" spacing="5"><Panel name="a" height="10"/><Panel height="99" active="false"/>
            <Panel height="20"/><Panel top="0" height="500"/></Column>)",
         {{0, 1885}, {1080, 10}}},
        {R"(<Row justify="between" top="0"><Panel size="80"/><Panel name="a" size="80"/><Panel size="80"/></Row>)",
         {{500, 0}, {80, 80}}},
        {R"(<Grid columns="2" spacing="20"><Panel height="30"/><Panel height="50"/><Panel/><Panel name="a" height="5"/></Grid>)",
         {{550, 70}, {530, 5}}},
        {R"(<Column name="a" width="fit" height="fit" padding="10"><Panel size="100"/><Panel size="60"/></Column>)",
         {{480, 870}, {120, 180}}},
        {R"(<Popup name="a" width="800"><Panel height="3648"/></Popup>)", {{340, 48}, {400, 1824}}},
    };
    for (const auto& [markup, expected] : cases) {
        ShowCanvas(markup);
        // Gives the popup time to finish opening; the other cases would not need it.
        StepSeconds(0.5);
        EXPECT_EQ(RectOf("a"), expected) << markup;
        m_canvas->Destroy();
    }
}

TEST_F(Layouts, AChangedTextMovesItsNeighboursButNewColoursDoNot) {
    ShowCanvas(R"(<Column width="300"><Text name="label" text="one"/><Panel name="below" height="10"/></Column>)");
    const float oneLine = RectOf("below").origin.y;
    Get<Text>("label")->SetText("one two three four five six");
    // The longer text wraps to a second line, and its neighbour moves without a frame in between.
    EXPECT_EQ(RectOf("below").origin.y, 2 * oneLine);

    // The colour tags add characters to the string but no glyphs, so every letter keeps its place
    // and no new layout is due.
    Get<Text>("label")->SetText("<color=#FF000080>one two</color> three four five six");
    EXPECT_FALSE(m_canvas->IsLayoutInvalid());
    m_canvas->Find("label")->Destroy();
    Step();
    EXPECT_EQ(RectOf("below").origin.y, 0);
}

TEST_F(Layouts, ATextGetsSmallerBeforeItIsCut) {
    ShowCanvas(R"(<Text name="label" width="300" maxLines="1" text="Rather a long caption"/>)");
    // On one line of 300 units, this caption has to fit whole by shrinking; the longer one below
    // passes the limit of that and is cut.
    EXPECT_FALSE(Get<Text>("label")->IsTruncated());
    Get<Text>("label")->SetText("Rather a long caption, which then goes on and on");
    EXPECT_TRUE(Get<Text>("label")->IsTruncated());
}

TEST_F(Layouts, ACanvasLeftInTheWorldMovesWithTheStage) {
    const Ref<Object> camera = Show("<Camera/>");
    ShowCanvas(R"(<Panel name="a" left="0" top="0" size="100"/>)");
    m_canvas->GetComponent<Canvas>()->SetRenderMode(Canvas::RenderMode::WorldSpace);
    camera->position = {1, 1};
    // Moving the camera one unit right and up shifts the canvas 192 pixels left and down. The
    // tolerance absorbs rounding on the way through the camera.
    EXPECT_LT(Length(RectOf("a").origin - Vec2(-192, 192)), 0.01f);
    m_canvas->GetComponent<Canvas>()->SetRenderMode(Canvas::RenderMode::ScreenSpace);
    EXPECT_EQ(RectOf("a").origin, Vec2(0, 0));
}

TEST_F(Layouts, OnlyWhatIsInSightIsDrawnAndAStillFrameIsRecognised) {
    ShowCanvas(R"(<Scroll height="200"><Column name="rows"><Repeat count="500">
                    <Text height="100" text="Row $index"/></Repeat></Column></Scroll>)");
    DrawList first;
    DrawList second;
    Drawable::DrawAll(first);
    Drawable::DrawAll(first);  // Now with every glyph in the atlas.
    Step();
    Drawable::DrawAll(second);
    EXPECT_EQ(first.Batches().size(), 1u);
    // The 200 units of the view hold two of the 500 rows. The space in "Row 0" makes no quad,
    // which leaves four glyphs of four vertices, 32 in all, although the list was drawn into
    // twice.
    EXPECT_EQ(first.Vertices().size(), 2 * 4 * 4u) << "two rows of four glyphs";
    EXPECT_TRUE(first.DrawsTheSameAs(second));

    m_canvas->Find("rows")->position.y = -7;
    Drawable::DrawAll(second);
    EXPECT_FALSE(first.DrawsTheSameAs(second));
}

TEST_F(Layouts, AListDrawnAgainHoldsOnlyWhatIsDrawnNow) {
    ShowCanvas(R"(<Column><Panel name="many" height="600" fill="#FF5C8A" radius="40" glow="#F5C56B"/>
                    <Panel name="few" height="100" fill="#204060"/></Column>)");
    DrawList reused;
    Drawable::DrawAll(reused);
    Drawable::DrawAll(reused);
    const std::size_t before = reused.Vertices().size();
    m_canvas->Find("many")->SetActive(false);
    Drawable::DrawAll(reused);
    DrawList fresh;
    Drawable::DrawAll(fresh);
    // What remains is the plain rectangle of "few"; vertices kept from the larger drawing would
    // show up in this count.
    EXPECT_EQ(reused.Vertices().size(), 4u);
    EXPECT_LT(reused.Vertices().size(), before);
    EXPECT_EQ(reused.Indices().size(), fresh.Indices().size());
    EXPECT_TRUE(reused.DrawsTheSameAs(fresh));

    m_canvas->Find("many")->SetActive(true);
    Drawable::DrawAll(reused);
    EXPECT_EQ(reused.Vertices().size(), before);
    EXPECT_FALSE(reused.DrawsTheSameAs(fresh));
}

TEST_F(Layouts, AShapeIsDrawnAsItIsNowAfterItsSizeOrColourChanges) {
    ShowCanvas(
        R"(<Panel name="a" left="0" top="0" width="100" height="60" fill="#FF5C8A" radius="20" glow="#F5C56B"/>)");
    const auto right = [](const DrawList& list) {
        // The rightmost vertex may belong to the glow, so the tests compare differences and not
        // absolute edges.
        return std::ranges::max(list.Vertices(), {}, [](const DrawList::Vertex& vertex) { return vertex.position.x; })
            .position.x;
    };
    DrawList before;
    Drawable::DrawAll(before);
    Get<RectTransform>("a")->SetWidth(300);
    DrawList wider;
    Drawable::DrawAll(wider);
    EXPECT_NEAR(right(wider) - right(before), 200, 1);

    const Paint rose = Get<Image>("a")->fill;
    // The old paint was copied first, because it is needed again to restore the shape.
    Get<Image>("a")->fill = Paint::Solid(kWhite);
    DrawList whiter;
    Drawable::DrawAll(whiter);
    EXPECT_FALSE(whiter.DrawsTheSameAs(wider));
    Get<RectTransform>("a")->SetWidth(100);
    Get<Image>("a")->fill = rose;
    DrawList again;
    Drawable::DrawAll(again);
    // With width and paint back, the list must equal the first one, whatever was drawn in between.
    EXPECT_TRUE(again.DrawsTheSameAs(before));
}

}  // namespace
}  // namespace Tandrel
