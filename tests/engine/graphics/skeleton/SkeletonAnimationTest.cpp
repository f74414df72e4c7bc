#include <cstdlib>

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
    EXPECT_THAT(std::exchange(source->reads, {}), SizeIs(1));

    const auto first = DrawnTextures();
    EXPECT_THAT(std::exchange(source->reads, {}), SizeIs(first.size()));
    Step(10);
    DrawnTextures();
    EXPECT_THAT(source->reads, IsEmpty());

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
    EXPECT_THAT(DrawnTextures(), SizeIs(figure->GetSkeleton().Pieces().size() - 1));
    EXPECT_THAT(m_log, SizeIs(1));
    EXPECT_THAT(m_log, Each(StartsWith("The skeleton's picture Fallback/Player/mouth_up")));
}

using SkeletonPictureTest = GameTest;

TEST_F(SkeletonPictureTest, AFadedFigureDoesNotShowItsHiddenPieces) {
    const auto figure = ShowHeroine(Resources::Source());
    const Bitmap solid = Game().Shot();
    figure->GetSkeleton().color.a = 0.5f;
    const Bitmap faded = Game().Shot();

    int brightest = 0;
    int worstError = 0;
    for (std::size_t i = 0; i < solid.pixels.size(); i += 7) {
        brightest = std::max<int>(brightest, solid.pixels[i].r);
        worstError = std::max(worstError, std::abs(solid.pixels[i].r / 2 - faded.pixels[i].r));
    }
    EXPECT_GT(brightest, 200);
    EXPECT_LE(worstError, 2);
}

}  // namespace
}  // namespace Tandrel
