/*
 * Reads what the stage shows and plays, so that chapter tests can compare it as plain text.
 */
#include "support/StageTest.h"

#include <numeric>

#include "engine/audio/AudioSource.h"

namespace Tandrel {

std::string StageTest::PictureOn(std::string_view layer) {
    const Object& object = *World::ScreenRoot().Find("Stage")->Find(layer);
    for (const auto& component : object.Components()) {
        const auto* picture = dynamic_cast<const Picture*>(component.get());
        // A layer that is still fading, at an alpha of 0.5 say, counts as empty, and so does an
        // inactive one or one without a sprite.
        if (picture && object.IsActive() && picture->GetSprite() && picture->Alpha() == 1) {
            return picture->GetSprite()->Name();
        }
    }
    return "";
}

std::string StageTest::LookOf(const std::string& name) {
    const Skeleton& skeleton = Figure(name)->GetSkeleton();
    return skeleton.AttachmentName("BODY") + " " + skeleton.AttachmentName("hair") + " " + skeleton.SkinName();
}

void StageTest::At(std::string_view text, const std::function<void()>& check) {
    SCOPED_TRACE(text);
    AwaitLine(text);
    StepSeconds(0.6);
    // The check runs before Read, while the story still waits on this line.
    check();
    Read(text);
}

std::vector<int> StageTest::LinesUpTo(int last) {
    // Positions count from 0, so a last of 2 gives 0, 1, 2.
    std::vector<int> lines(last + 1);
    std::iota(lines.begin(), lines.end(), 0);
    return lines;
}

std::string StageTest::HeardOn(const std::string& source) {
    const Ref<AudioSource> audio = OnStage<AudioSource>(source + "/m_camAudioSource");
    return audio->IsPlaying() && audio->Volume() == 1 ? audio->clip->Name() : "";
}

}  // namespace Tandrel
