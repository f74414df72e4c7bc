/*
 * Checks how things move, which pictures get drawn and what ends up in the pixels. The first tests
 * step the clock and read objects or a DrawList, with no window. Those of the Pictures fixture run
 * a whole game in a small window and compare its shots, where Present returns true once the frame
 * has all its pictures. Two of them use a background far larger than the window, since the storing
 * and keeping of large pictures is what they are after.
 */
#include "engine/graphics/Animator.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Sprite.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/runtime/Template.h"
#include "engine/ui/Image.h"
#include "support/EngineTest.h"
#include "support/GameTest.h"

namespace Tandrel {
namespace {

using Graphics = EngineTest;

TEST_F(Graphics, AnAnimatorFollowsTriggersNextStatesAndOverrides) {
    const auto write = [this](const char* file, const char* keys) {
        // A key is a time and a value, so "0:0 1:10" takes y from 0 to 10 within a second, and
        // half a second in it is at 5.
        Files::WriteWhole(m_dataFolder.Path() / file,
                          fmt::format(R"(<Animator><State name="Rest"/><State name="Hop" trigger="Go" next="Rest">
                                           <Track property="y" ease="linear" keys="{}"/></State></Animator>)",
                                      keys));
    };
    write("hop.xml", "0:0 1:10");
    write("dive.xml", "0:0 0.5:-4");
    Resources::SetFolder(m_dataFolder.Path());
    const Ref<Object> object = Show(R"(<Object><Animator controller="hop"/></Object>)");
    const Ref<Animator> animator = object->GetComponent<Animator>();

    animator->SetTrigger("Go");
    StepSeconds(0.5);
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 0.01f);
    EXPECT_NEAR(object->position.y, 5, 0.1f);
    // 1.1 s have passed since the trigger, so Hop has ended and gone on to Rest. Rest has no track
    // for y, which therefore stays at the last value, 10.
    StepSeconds(0.6);
    EXPECT_TRUE(animator->IsInState("Rest"));
    EXPECT_EQ(object->position.y, 10);

    // The override has the same states and trigger but its own keys, so the same "Go" now ends at
    // -4.
    animator->SetOverride(Resources::Load<AnimatorController>("dive"));
    animator->SetTrigger("Go");
    StepSeconds(1);
    EXPECT_EQ(object->position.y, -4);
}

TEST_F(Graphics, APictureStaysSharpWhenPointsOfItsOutlineCoincide) {
    const SpritePtr picture = Resources::Load<Sprite>("ui/gem");
    const Vec2 size = picture->Size();
    // Points 0 and 2 lie in one place, with texture coordinates a millionth apart. Measured along
    // that edge, the picture would seem endlessly shrunk and a smaller level would be chosen,
    // though it is drawn at its own size and needs level 0. Point 5 repeats point 4 and belongs to
    // no triangle.
    const DrawList::Point outline[] = {{{0, 0}, kWhite, {0, 0}},      {{size.x, 0}, kWhite, {1, 0}},
                                       {{0, 0}, kWhite, {1e-6f, 0}},  {size, kWhite, {1, 1}},
                                       {{0, size.y}, kWhite, {0, 1}}, {{0, size.y}, kWhite, {0, 1}}};
    const int triangles[] = {0, 1, 3, 2, 3, 4};
    DrawList list;
    list.Reset(size);
    list.Add(picture.get(), outline, triangles, Blend::Normal);
    EXPECT_EQ(list.Batches().at(0).level, 0);
}

TEST_F(Graphics, ParticlesAreEmittedForTheDurationAndLiveTheirLives) {
    const auto system =
        Show(R"(<ParticleSystem rate="21" burst="3" duration="0.5" lifetime="1"/>)")->GetComponent<ParticleSystem>();
    system->Play();
    StepSeconds(0.9);
    EXPECT_FALSE(system->IsPlaying());
    // The burst gives 3, and 21 a second for 0.5 s give 10.5, of which 10 are whole: 13 in all.
    // After 0.9 s even those of the burst are younger than their lifetime of 1 s.
    EXPECT_EQ(system->ParticleCount(), 13);
    StepSeconds(0.7);
    // At 1.6 s the last ones, emitted before 0.5 s, have been gone since 1.5 s at the latest.
    EXPECT_EQ(system->ParticleCount(), 0);
}

class Pictures : public GameTest {
protected:
    Pictures() : GameTest({.size = {270, 480}}) {}
};

TEST_F(Pictures, LayersAreBlendedAndClippedAndABrokenPictureIsOnlyLogged) {
    const std::string gem = Resources::Read("ui/gem.png").value();
    // Its frame's size is there, but none of its pixels.
    const std::string office = Resources::Read("Bg/Offline1/office.jpg").value().substr(0, 600);
    EXPECT_THROW(Sprite::FromBytes("not a picture", "a.png"), std::runtime_error);
    const auto root = Template::Parse(R"(<Canvas fill="#0000FF"><Panel left="0" top="0" size="400" clip="true">
                                           <Panel left="0" top="0" size="800" radius="100" fill="#FF0000/50"/></Panel>
                                           <Image name="torn" size="200"/><Image name="cut" size="200"/></Canvas>)",
                                      "test.xml")
                          .Instantiate();
    // The 60 bytes still hold the size, so the sprite can be made and the damage shows when it is
    // drawn. The log is therefore checked after the shot, while bytes that are no picture at all
    // throw at once.
    root->Find("torn")->GetComponent<Image>()->SetSprite(Sprite::FromBytes(gem.substr(0, 60), "torn.png"));
    root->Find("cut")->GetComponent<Image>()->SetSprite(Sprite::FromBytes(office, "cut.jpg"));

    const Bitmap shot = Game().Shot();
    const Bitmap::Pixel blue{0, 0, 255, 255};
    // Red at 50 percent over blue leaves 255 * 0.5 = 127.5 in both channels, hence 128 and 127.
    EXPECT_NEAR(shot.At(50, 50).r, 128, 1);
    EXPECT_NEAR(shot.At(50, 50).b, 127, 1);
    EXPECT_EQ(shot.At(2, 2), blue) << "outside the round corner";
    EXPECT_EQ(shot.At(150, 50), blue) << "outside the clip";
    EXPECT_TRUE(WasLogged("torn.png"));
    EXPECT_TRUE(WasLogged("cut.jpg"));
}

TEST_F(Pictures, ABackgroundThatArrivesOverSeveralFramesIsWhole) {
    // It is far larger than the window, so that it is stored at its full size.
    const auto canvas =
        Template::Parse(R"(<Canvas><Image size="7680" fit="stretch" top="-5760"/></Canvas>)", "test.xml");
    const Ref<Image> image = canvas.Instantiate<Image>();
    // When isPresentedFirst is set, frames are presented until one is complete, so the picture
    // arrives bit by bit; otherwise the shot has to bring it in at one go.
    const auto pictureOf = [&](const std::string& background, bool isPresentedFirst) {
        image->SetSprite(Resources::Load<Sprite>("Bg/Offline1/" + background));
        while (isPresentedFirst && !Game().Present()) continue;
        return Game().Shot().pixels;
    };
    const auto atOnce = pictureOf("office", false);

    // Each takes over the texture of the one before it.
    EXPECT_TRUE(pictureOf("rooftop", true) != atOnce);
    // The rooftop's pixels were in the texture before, so any part not written anew would differ
    // from the first shot.
    EXPECT_TRUE(pictureOf("office", true) == atOnce);
}

TEST_F(Pictures, OnlyPicturesWithoutTransparencyAreOpaque) {
    const std::string colour = Resources::Read("ui/stage/prologue_night.png").value();
    // A chunk that names a transparent colour, after the header.
    constexpr std::size_t kAfterHeader = 33;
    // A PNG chunk made by hand: its length of 6, its name, 6 bytes of data and 4 of checksum. The
    // length 8 has to be given, since the text begins with zero bytes and would otherwise end
    // there.
    const std::string keyed = colour.substr(0, kAfterHeader) + std::string("\0\0\0\x06tRNS", 8) +
                              std::string(6 + 4, '\0') + colour.substr(kAfterHeader);
    const struct {
        std::string file;
        std::string bytes;
        bool isOpaque;
    } cases[] = {{"colour.png", colour, true},
                 {"keyed.png", keyed, false},
                 {"alpha.png", Resources::Read("ui/gem.png").value(), false},
                 {"photo.jpg", Resources::Read("Bg/Offline1/office.jpg").value(), true}};
    for (const auto& [file, bytes, isOpaque] : cases)
        EXPECT_EQ(Sprite::FromBytes(bytes, file)->IsOpaque(), isOpaque) << file;
}

TEST_F(Pictures, APictureOverTheWholeScreenKeepsWhatItHidesAtHand) {
    // The background is drawn far larger than the window, so that it is too large to be kept while it does not show.
    const auto root = Template::Parse(R"(<Canvas><Image name="back" size="7680" fit="stretch" top="-5760"/>
                                         <Image name="front" fit="stretch"/></Canvas>)",
                                      "test.xml")
                          .Instantiate();
    root->Find("back")->GetComponent<Image>()->SetSprite(Resources::Load<Sprite>("Bg/Offline1/office"));
    root->Find("front")->GetComponent<Image>()->SetSprite(Resources::Load<Sprite>("ui/stage/prologue_night"));
    // The next shot, without the background, has to be the same: this proves that the front hides
    // it completely.
    const Bitmap covered = Game().Shot();
    root->Find("back")->SetActive(false);
    EXPECT_TRUE(Game().Shot().pixels == covered.pixels);
    root->Find("back")->SetActive(true);

    // Long after the last time that it showed, the background is there as soon as the picture over it goes.
    for (int frame = 0; frame < 200; ++frame) Game().Present();
    root->Find("front")->SetActive(false);
    // The very first frame has to be complete. The shot after it differs from the covered one, so
    // it is not just the old picture still standing.
    EXPECT_TRUE(Game().Present());
    EXPECT_FALSE(Game().Shot().pixels == covered.pixels);
}

}  // namespace
}  // namespace Tandrel
