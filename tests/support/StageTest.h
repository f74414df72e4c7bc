#pragma once

#include "engine/graphics/Camera.h"
#include "engine/graphics/Tinted.h"
#include "engine/graphics/skeleton/SkeletonAnimation.h"
#include "engine/runtime/World.h"
#include "support/ChapterTest.h"

namespace Tandrel {

/// A chapter whose stage is looked at.
class StageTest : public ChapterTest {
protected:
    using ChapterTest::ChapterTest;

    template <class T>
    static Ref<T> OnStage(std::string_view path) {
        return World::ScreenRoot().Find("Stage")->Find(path)->GetComponent<T>();
    }
    static Ref<SkeletonAnimation> Figure(const std::string& name) {
        return OnStage<SkeletonAnimation>("Characters/" + name);
    }
    static Vec2 CameraPosition() { return Camera::Main()->Owner().position; }

    /// The name of the picture that a layer shows in full, or the empty text.
    static std::string PictureOn(std::string_view layer);
    /// A figure's skin colour, hair and clothes, as in "BODY2 hair3 clothes1".
    static std::string LookOf(const std::string& name);
    /// The music that can be heard at full volume, or the empty text.
    static std::string Music() { return HeardOn("Music"); }
    static std::string Sound() { return HeardOn("Sounds"); }

    /// Lets the story run until it waits for a tap on this narration or speech, checks the stage, and taps.
    void At(std::string_view text, const std::function<void()>& check);
    /// The positions from the first line up to `last`.
    static std::vector<int> LinesUpTo(int last);

private:
    static std::string HeardOn(const std::string& source);
};

class BothStagesTest : public StageTest, public testing::WithParamInterface<BookKind> {};

}  // namespace Tandrel
