/*
 * Draws an animated figure and checks which pictures it reads, holds and reports, and that drawing
 * in bands or faded gives the right pixels. The first tests load the figure through WatchedSource
 * and collect draw lists without a window, so that file reads can be set against batches. The
 * later ones take shots of the same figure in two states and compare them pixel by pixel.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/graphics/DrawList.h"
#include "engine/graphics/skeleton/SkeletonAnimation.h"
#include "engine/io/Resources.h"
#include "engine/runtime/Strings.h"
#include "engine/runtime/Template.h"
#include "support/EngineTest.h"
#include "support/GameTest.h"

namespace Tandrel {
namespace {

using testing::Each;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

/// The packaged resources, with a note of what is read and a way to lose files.
class WatchedSource : public AssetSource {
public:
    std::optional<std::string> Read(std::string_view path) const override {
        // An empty text is contained in every path, so without the first condition a source with
        // nothing to lose would lose everything. A lost file is not noted in reads.
        const auto bytes = !lost.empty() && Contains(path, lost) ? std::nullopt : Resources::Read(path);
        if (bytes) reads.emplace_back(path);
        return bytes;
    }

    std::string lost;
    mutable std::vector<std::string> reads;
};

Ref<SkeletonAnimation> ShowHeroine(const AssetSourcePtr& source) {
    const auto figure = Template::Load("templates/Character").Instantiate<SkeletonAnimation>();
    figure->Initialize(SkeletonData::Load(source, "Fallback/Player"));
    return figure;
}

// Weak pointers, so that the list returned does not itself keep alive the textures whose end a
// test waits for. The DrawList is gone by then as well.
std::vector<std::weak_ptr<const Texture>> DrawnTextures() {
    DrawList list;
    Drawable::DrawAll(list);
    std::vector<std::weak_ptr<const Texture>> textures;
    for (const DrawList::Batch& batch : list.Batches()) textures.push_back(batch.texture);
    return textures;
}

using SkeletonAnimationTest = EngineTest;

TEST_F(SkeletonAnimationTest, HoldsOnlyThePicturesInUse) {
    const auto source = std::make_shared<WatchedSource>();
    const auto figure = ShowHeroine(source);
    // Loading reads one file, the figure's description; the pictures wait for the first drawing.
    // The exchange empties the note, so that each check counts its own stretch alone.
    EXPECT_THAT(std::exchange(source->reads, {}), SizeIs(1));

    const auto first = DrawnTextures();
    EXPECT_THAT(std::exchange(source->reads, {}), SizeIs(first.size()));
    Step(10);
    DrawnTextures();
    EXPECT_THAT(source->reads, IsEmpty());

    // One slot changes its picture, so one file is read and one of the first textures is let go,
    // while the others stay.
    figure->GetSkeleton().SetAttachment("BODY", "BODY3");
    DrawnTextures();
    EXPECT_THAT(source->reads, SizeIs(1));
    EXPECT_EQ(std::ranges::count_if(first, [](const auto& texture) { return texture.expired(); }), 1);
}

TEST_F(SkeletonAnimationTest, AMissingPictureIsReportedOnceAndTheRestShows) {
    const auto source = std::make_shared<WatchedSource>();
    source->lost = "mouth_up";
    const auto figure = ShowHeroine(source);
    DrawnTextures();
    // This is the second drawing, so the single line in the log also shows that the missing
    // picture is not reported for each frame.
    EXPECT_THAT(DrawnTextures(), SizeIs(figure->GetSkeleton().Pieces().size() - 1));
    EXPECT_THAT(m_log, SizeIs(1));
    EXPECT_THAT(m_log, Each(StartsWith("The skeleton's picture Fallback/Player/mouth_up")));
}

/// The same figure with each of its pictures drawn whole, and how many of them had bands.
std::pair<SkeletonDataPtr, int> WithoutBands(const SkeletonData& data) {
    // A copy, since the data passed in has to keep its bands for the comparison.
    auto whole = std::make_shared<SkeletonData>(data);
    int banded = 0;
    for (auto& [skinName, skin] : whole->skins) {
        for (auto& slot : skin.slots) {
            for (auto& [name, attachment] : slot) {
                // The exchange takes the bands out and hands them over, so one step both removes
                // and counts them: a picture that had some adds 1.
                for (auto& [frame, picture] : attachment) banded += !std::exchange(picture.bands, {}).empty();
            }
        }
    }
    return {whole, banded};
}

using SkeletonPictureTest = GameTest;

TEST_F(SkeletonPictureTest, AFigureDrawnInBandsLooksAsDrawnWhole) {
    const auto banded = SkeletonData::Load(Resources::Source(), "Fallback/Player");
    const auto [whole, bandedPictures] = WithoutBands(*banded);
    // With hardly any banded pictures the two shots would be equal for no good reason.
    ASSERT_GT(bandedPictures, 10);
    const auto figure = ShowHeroine(Resources::Source());
    // Whole, halved once, where bands are drawn, and smaller, where they are not.
    for (const float scale : {1.f, 0.7f, 0.4f, 0.2f}) {
        SCOPED_TRACE(scale);
        figure->Owner().scale = Vec2(scale);
        // Initialize starts the figure afresh, and the same 1.3 s bring both versions to the same
        // pose, so just the way of drawing differs.
        const auto shoot = [&](const SkeletonDataPtr& data) {
            figure->Initialize(data);
            figure->Advance(1.3f);
            return Game().Shot();
        };
        const Bitmap inBands = shoot(banded);
        const Bitmap drawnWhole = shoot(whole);
        int shown = 0;
        int different = 0;
        for (std::size_t i = 0; i < inBands.pixels.size(); ++i) {
            const auto& [r, g, b, a] = inBands.pixels[i];
            const auto& expected = drawnWhole.pixels[i];
            shown += r > 0 || g > 0 || b > 0;
            // The largest difference among the four channels decides, and up to 2 steps of 255
            // pass as rounding.
            different += std::max({std::abs(r - expected.r), std::abs(g - expected.g), std::abs(b - expected.b),
                                   std::abs(a - expected.a)}) > 2;
        }
        EXPECT_GT(shown, 1000);
        EXPECT_EQ(different, 0);
    }
}

TEST_F(SkeletonPictureTest, AFadedFigureShowsItsHiddenPiecesFaintlyAtMost) {
    const auto figure = ShowHeroine(Resources::Source());
    // Taken before the alpha is changed; the shots in the loop are measured against this one.
    const Bitmap solid = Game().Shot();
    // Faded as one picture, only rounding differs anywhere; faded piece by piece, a hidden piece shows by 1 - alpha of
    // its light at most. Either way the figure as a whole gives about alpha of its light.
    const struct {
        float alpha;
        int mostError;
    } cases[] = {{0.5f, 2}, {0.6f, 2}, {0.95f, 14}};
    for (const auto& [alpha, mostError] : cases) {
        SCOPED_TRACE(alpha);
        figure->GetSkeleton().color.a = alpha;
        const Bitmap faded = Game().Shot();
        int brightest = 0;
        int worstError = 0;
        double solidLight = 0;
        double fadedLight = 0;
        // Every seventh pixel and the red channel are enough. A pixel of 200 in the solid shot has
        // to be about 100 at an alpha of 0.5.
        for (std::size_t i = 0; i < solid.pixels.size(); i += 7) {
            const int expected = static_cast<int>(std::lround(solid.pixels[i].r * alpha));
            brightest = std::max<int>(brightest, solid.pixels[i].r);
            worstError = std::max(worstError, std::abs(expected - faded.pixels[i].r));
            solidLight += solid.pixels[i].r;
            fadedLight += faded.pixels[i].r;
        }
        // Makes sure that the figure was there to be measured, which also keeps the division below
        // from being by zero.
        EXPECT_GT(brightest, 200);
        EXPECT_LE(worstError, mostError);
        EXPECT_NEAR(fadedLight / solidLight, alpha, 0.025);
    }
}

}  // namespace
}  // namespace Tandrel
