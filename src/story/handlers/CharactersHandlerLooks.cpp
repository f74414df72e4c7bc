// The characters' expressions, clothes, hair and skin colour. See docs/figures.md.

#include "engine/graphics/skeleton/SkeletonAnimation.h"
#include "engine/io/Preferences.h"
#include "story/handlers/CharactersHandler.h"
#include "story/handlers/LookSlots.h"
#include "story/player/StoryKeys.h"

namespace Tandrel::Story {
namespace {

/// How far a new expression is played at once, so that it shows in the same frame.
constexpr float kExpressionLeadSeconds = 0.1f;
/// Every style whose number is a multiple of this shares one reaction.
constexpr int kSharedReaction = 3;

/// Gives what the figure lacks for the step, or nothing.
template <class Step>
std::optional<std::string> Attempt(Step step) {
    // Only std::invalid_argument counts as something the figure lacks; other exceptions pass
    // through. Whatever the step did before the throw stays done.
    try {
        step();
        return std::nullopt;
    } catch (const std::invalid_argument& error) {
        return error.what();
    }
}

void ClearGroup(Skeleton& skeleton, const SlotGroup& group) {
    // The first slot that is lacking ends the loop, so the rest of that group is left uncleared.
    // The result is ignored, as a figure may do without these slots.
    Attempt([&] {
        for (const std::string_view prefix : group) skeleton.ClearAttachment(SlotOf(prefix));
    });
}

std::optional<std::string> SetGroup(Skeleton& skeleton, const SlotGroup& group, int styleNum) {
    // Attachments are named by prefix and number: prefix P with style 4 gives "P4". The first one
    // that is lacking ends the group, and its message goes back to the caller.
    return Attempt([&] {
        for (const std::string_view prefix : group) {
            skeleton.SetAttachment(SlotOf(prefix), fmt::format("{}{}", prefix, styleNum));
        }
    });
}

/// Null until the character's figure is made, and for one that has no skeleton.
Skeleton* SkeletonOf(const CharacterPtr& character) {
    const Ref<SkeletonAnimation> figure = character ? character->m_skeletonAni : nullptr;
    return figure && figure->HasSkeleton() ? &figure->GetSkeleton() : nullptr;
}

}  // namespace

Task<> CharactersHandler::ChangeExpression(CharacterPtr character, Plot plot) {
    const std::string expression = ToLower(plot.Expression);
    if (expression.empty()) co_return Log::Warning(" '{0}' No Emotion!", expression);
    // An expression may be the first thing asked of a character, so the figure is made here. It is
    // placed under this handler's owner, hence the check that the handler is still alive.
    if (character && IsAlive()) character->instance(Owner());
    const Skeleton* skeleton = SkeletonOf(character);
    if (!skeleton) co_return;
    // An unknown name is turned away before anything changes, so the figure keeps the expression
    // it has.
    if (!skeleton->Data().FindAnimation(expression)) {
        co_return Log::Warning("{} has no expression \"{}\"", character->name, expression);
    }
    SkeletonAnimation& figure = *character->m_skeletonAni;
    figure.SetAnimationName(expression);
    figure.State().SetAnimation(1, expression, true);
    figure.Advance(kExpressionLeadSeconds);
}

Task<> CharactersHandler::ChangeClothes(CharacterPtr character, int styleNum, bool commandClothesChangeNow) {
    Log::Info("styleNum{}", styleNum);
    if (Skeleton* skeleton = SkeletonOf(character)) {
        skeleton->SetSkin(fmt::format("clothes{}", styleNum));
        // The reset comes before ShowChest, because it puts the slots back to their setup
        // attachments and would undo the chest chosen there.
        if (commandClothesChangeNow) skeleton->SetSlotsToSetupPose();
        Log::Info("Chest Number : {}", ShowChest(*skeleton, styleNum));
        co_await ReactToStyle(character, styleNum);
    }
    // The number is stored even when there was no figure to dress, so that the player's choice is
    // there when the figure is made.
    if (!character) co_return;
    Log::Info("ChangeClothes => character.name : {}", character->name);
    if (character->IsPlayer()) StoreNumber(Keys::PlayerClothes(BookId()), styleNum);
}

Task<> CharactersHandler::ChangeHair(CharacterPtr character, int styleNum) {
    if (Skeleton* skeleton = SkeletonOf(character)) {
        skeleton->SetSkin("clothes1");
        // All groups are cleared before the first is set. A piece that the new style lacks then
        // leaves its slot empty instead of showing the old hair, and no later clearing can remove
        // a new piece.
        for (const SlotGroup& group : kHairGroups) ClearGroup(*skeleton, group);
        for (const SlotGroup& group : kHairGroups) SetGroup(*skeleton, group, styleNum);
        co_await ReactToStyle(character, styleNum);
    }
    StoreNumber(Keys::PlayerHair(BookId()), styleNum);
}

Task<> CharactersHandler::ChangeSkinColor(CharacterPtr character, int styleNum) {
    Log::Info("styleNumDebug{}", styleNum);
    if (Skeleton* skeleton = SkeletonOf(character)) {
        // Clothes number 0 selects the chest that goes with no numbered outfit. The skin colour in
        // its name is still the stored one, since the new number is saved only at the end.
        ShowChest(*skeleton, 0);
        skeleton->SetSkin("clothes1");
        ClearGroup(*skeleton, kEyelids);
        for (const SlotGroup& group : kSkinGroups) {
            // A group that lacks a piece is logged and the remaining groups are still set.
            if (const auto fault = SetGroup(*skeleton, group, styleNum)) Log::Error(*fault);
        }
        co_await ReactToStyle(character, styleNum);
    } else {
        Log::Error("There is no figure for the skin colour {}", styleNum);
    }
    if (character && character->IsPlayer()) StoreNumber(Keys::PlayerSkinColor(BookId()), styleNum);
}

Task<> CharactersHandler::Dress(CharacterPtr character, Look look) {
    // The order matters for the chest too: ShowChest reads the skin colour from the preferences,
    // so for the player it has to be stored by this step before ChangeClothes runs.
    co_await ChangeSkinColor(character, look.skinColor);
    co_await ChangeHair(character, look.hair);
    co_await ChangeClothes(character, look.clothes, false);
}

CharactersHandler::Look CharactersHandler::StoredLook() const {
    return {Preferences::GetInt(Keys::PlayerSkinColor(BookId())), Preferences::GetInt(Keys::PlayerHair(BookId())),
            Preferences::GetInt(Keys::PlayerClothes(BookId()))};
}

CharactersHandler::Look CharactersHandler::LoadLook(Log::Level level) const {
    const Look look = StoredLook();
    Log::Write(level, fmt::format("Load SkinColorNumber : {}", look.skinColor));
    Log::Write(level, fmt::format("Load HairNumber : {}", look.hair));
    Log::Write(level, fmt::format("Load ClothesNumber : {}", look.clothes));
    return look;
}

Task<> CharactersHandler::ReactToStyle(CharacterPtr character, int styleNum) {
    // Advancing by no time applies the new attachments to the figure without moving its animation
    // on.
    character->m_skeletonAni->Advance(0);
    // Styles 3, 6 and 9 all play "change3", as does 0, while 4 plays "change4". A figure without
    // that animation keeps its expression, because ChangeExpression only logs the lack.
    const int reaction = styleNum % kSharedReaction == 0 ? kSharedReaction : styleNum;
    return ChangeExpression(character, {.Expression = fmt::format("change{}", reaction)});
}

/// Gives the name of the attachment for these clothes and the stored skin colour. Without one, the chest stays empty.
std::string CharactersHandler::ShowChest(Skeleton& skeleton, int clothes) const {
    // Clothes 2 with the stored skin colour 1 give "Chest2_1". The colour is the player's stored
    // one, whichever skeleton is passed in.
    const std::string attachment = fmt::format("Chest{0}_{1}", clothes, StoredLook().skinColor);
    Attempt([&] {
        skeleton.ClearAttachment("Chest");
        skeleton.SetAttachment("Chest", attachment);
    });
    return attachment;
}

void CharactersHandler::StoreNumber(const std::string& key, int styleNum) {
    Preferences::SetInt(key, styleNum);
    Log::Info("Save {} Number : {}", key, styleNum);
}

}  // namespace Tandrel::Story
