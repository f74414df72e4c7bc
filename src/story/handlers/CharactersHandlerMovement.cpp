// How the characters come on stage and leave it.

#include "engine/graphics/skeleton/SkeletonAnimation.h"
#include "story/handlers/CharactersHandler.h"

namespace Tandrel::Story {

struct CharactersHandler::Entrance {
    struct Stand {
        std::string_view position;
        Vec2 scale;
    };

    std::string_view word;
    bool clearsStage;
    Stand player;
    Stand other;
};

namespace {

constexpr Vec2 kAsDrawn{1, 1};
constexpr Vec2 kMirrored{-1, 1};
constexpr Vec2 kCloser{1.05f, 1.05f};

/// From here on a character leaves to the right.
constexpr float kRightSideStart = 0.4f;
constexpr float kSamePlaceDistance = 1e-5f;
constexpr float kLeftExitSeconds = 1;
constexpr float kStrongFadeSeconds = 0.375f;
constexpr float kCrossingSeconds = 0.5f;

/// A fade goes by steps, the last of which falls short of `to`, and then jumps to `end`.
struct SteppedFade {
    // The colour at step n is `from` plus n/steps of the way to `to`, so `to` itself is never
    // reached.
    int steps;
    Color from;
    Color to;
    Color end;
};

// The last step is 9 of 10, so the alpha climbs from 0.9 to 0.99 before the jump to full white.
constexpr SteppedFade kFadeIn{10, {0.75f, 0.75f, 0.75f, 0.9f}, kWhite, kWhite};
constexpr SteppedFade kFadeOut{10, kWhite, {0.75f, 0.75f, 0.75f, 0.75f}, kClear};
// Ends opaque again after an alpha of 0.6, so the figure has its full colour when it is next
// shown. FadeAway is what hides it.
constexpr SteppedFade kStrongFadeOut{5, kWhite, {1, 1, 1, 0.5f}, kWhite};

// Sets each colour before its wait, so the first one shows at once and `end` comes after the full
// `seconds`. With 10 steps over 0.5 seconds the colour changes every 0.05.
Routine IEFade(Ref<SkeletonAnimation> figure, SteppedFade fade, float seconds) {
    const auto steps = static_cast<float>(fade.steps);
    for (int step = 0; step < fade.steps; ++step) {
        figure->GetSkeleton().color = Lerp(fade.from, fade.to, static_cast<float>(step) / steps);
        co_await Seconds(seconds / steps);
    }
    figure->GetSkeleton().color = fade.end;
}

std::string_view NearerExit(const Object& figure) {
    return figure.WorldPosition().x >= kRightSideStart ? "outer-right" : "outer-left";
}

}  // namespace

// Entrances are looked up in the table and handed to Enter; the other words are handled one by
// one. An unknown word moves nobody, and the task just ends.
Task<> CharactersHandler::MoveCharacter(CharacterPtr character, Plot plot) {
    static constexpr Entrance kEntrances[] = {{"enters", true, {"left", kAsDrawn}, {"right", kAsDrawn}},
                                              {"entersLeft", true, {"left", kAsDrawn}, {"right", kMirrored}},
                                              {"entersRight", true, {"right", kMirrored}, {"left", kAsDrawn}},
                                              {"nonPlayerEnters", true, {"left", kAsDrawn}, {"left", kAsDrawn}},
                                              {"entersMidLeft", false, {"left", kAsDrawn}, {"right", kMirrored}},
                                              {"entersMidRight", false, {"right", kMirrored}, {"left", kAsDrawn}},
                                              {"entersMid", false, {"middle", kCloser}, {"middle", kCloser}}};

    const Ref<Object> figure = character->instance(Owner());
    if (character->IsPlayer()) playerCharacter = character;
    const std::string& word = plot.Text();
    for (const Entrance& entrance : kEntrances) {
        if (word == entrance.word) co_return co_await Enter(character, entrance);
    }

    if (word == "leaves") {
        figure->scale = kAsDrawn;
        co_await SlideOut(*figure, NearerExit(*figure), moveOutDuration);
    } else if (word == "leavesLeft") {
        // The slide starts first and runs beside the fade. The figure is hidden after 0.375
        // seconds, but the line lasts until the slide's full second is over.
        const Tween slide = SlideOut(*figure, "outer-left", kLeftExitSeconds);
        co_await FadeAway(character);
        co_await slide;
    } else if (word == "leavesMid") {
        co_await FadeAway(character);
    } else if (word == "superLeaves") {
        // Put at the exit although it is hidden at once: "midmidmid" judges by this place from
        // which side to bring the figure in.
        figure->SetWorldPosition(GetPosition(NearerExit(*figure)));
        figure->SetActive(false);
    } else if (word == "midLeft" || word == "midRight") {
        co_await SlideAcross(*figure, "middle", word == "midLeft" ? "outer-left" : "outer-right");
    } else if (word == "midmidmid") {
        // A figure standing on the outer-right place comes in from outer-left, any other from
        // outer-right. The whole position counts, so a matching x alone is not enough; the tiny
        // tolerance only absorbs rounding.
        const bool leftToTheRight = Length(figure->WorldPosition() - GetPosition("outer-right")) < kSamePlaceDistance;
        co_await SlideAcross(*figure, leftToTheRight ? "outer-left" : "outer-right", "middle");
    }
}

Routine CharactersHandler::FadeInCharacter(Ref<SkeletonAnimation> skeleton, float _time) {
    return IEFade(skeleton, kFadeIn, _time);
}

Routine CharactersHandler::FadeOutCharacter(Ref<SkeletonAnimation> skeleton, float _time) {
    return IEFade(skeleton, kFadeOut, _time);
}

Routine CharactersHandler::StronglyFadeOutCharacter(Ref<SkeletonAnimation> skeleton, float _time) {
    return IEFade(skeleton, kStrongFadeOut, _time);
}

// Wraps the bare word in a plot, so that it takes the same path as a script line. Without a
// character nothing happens.
Task<> CharactersHandler::Move(CharacterPtr character, std::string word) {
    if (character) co_await MoveCharacter(character, {.Line = std::move(word)});
}

Task<> CharactersHandler::Enter(CharacterPtr character, Entrance entrance) {
    // Awaited before the figure is placed, so that clearing the stage cannot hide the newcomer
    // when it is the one already there.
    if (entrance.clearsStage) co_await HideCharacter();
    const Entrance::Stand& stand = character->IsPlayer() ? entrance.player : entrance.other;
    Object& figure = *character->m_instance;
    figure.SetActive(true);
    figure.scale = stand.scale;
    figure.SetWorldPosition(GetPosition(stand.position));
    // Not awaited: the entrance is over while the figure is still brightening.
    Start(FadeInCharacter(character->m_skeletonAni, moveInDuration));
    onSceneCharacter = character;
}

Task<> CharactersHandler::FadeAway(CharacterPtr character) {
    Start(StronglyFadeOutCharacter(character->m_skeletonAni, kStrongFadeSeconds));
    // Lasts as long as the fade just started, which is not itself awaited; hiding the figure
    // sooner would cut the fade off.
    co_await RealSeconds(kStrongFadeSeconds);
    // The handler may be gone after the wait, and then its members must be left alone.
    if (!IsAlive()) co_return;
    character->m_instance->SetActive(false);
    character->m_instance->scale = kAsDrawn;
    onSceneCharacter = nullptr;
}

Tween CharactersHandler::SlideOut(Object& figure, std::string_view position, float seconds) {
    // The callback runs after SlideOut has returned, so it holds its own Ref to the figure.
    return Tween::MoveX(figure, GetPosition(position).x, seconds).OnComplete(this, [this, left = Ref<Object>(figure)] {
        left->SetActive(false);
        // Someone else who is on stage still has to be sent off later.
        if (onSceneCharacter && onSceneCharacter->m_instance.Get() == left.Get()) onSceneCharacter = nullptr;
    });
}

Tween CharactersHandler::SlideAcross(Object& figure, std::string_view from, std::string_view to) const {
    figure.SetWorldPosition(GetPosition(from));
    return Tween::MoveX(figure, GetPosition(to).x, kCrossingSeconds);
}

}  // namespace Tandrel::Story
