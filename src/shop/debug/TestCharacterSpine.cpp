/*
 * Lets a tester change a skeleton figure's look from the keyboard or through named operations.
 * OnUpdate turns a key press into a position in a key list, and the position into an expression,
 * skin, hair style or skin tone. Expressions play as animations, a skin is set whole, and hair and
 * tone swap single attachments by a name built from prefix and number. All of them act on the same
 * skeleton, so the changes add up.
 */
#include "shop/debug/TestCharacterSpine.h"

#include <optional>
#include <span>

#include "engine/graphics/skeleton/SkeletonAnimation.h"
#include "engine/runtime/Binder.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Input.h"
#include "story/handlers/LookSlots.h"

namespace Tandrel::Debug {
namespace {

// Expressions have a track of their own, so they play on top of whatever runs on track 0 instead
// of replacing it.
constexpr int kExpressionTrack = 1;
constexpr float kExpressionHeadStart = 0.15f;

// The prefix picks the slot, and prefix plus number names the attachment: "hair_front" with 3 asks
// for "hair_front3".
void Attach(Skeleton& skeleton, std::string_view prefix, int styleNum) {
    skeleton.SetAttachment(Story::SlotOf(prefix), fmt::format("{}{}", prefix, styleNum));
}

/// The place in the list of the first of these keys that was pressed in this frame.
std::optional<int> PressedAmong(std::initializer_list<std::string_view> keys) {
    for (int index = 0; const std::string_view key : keys) {
        // If several of the keys go down in one frame, the earliest in the list wins, not the
        // first one pressed.
        if (Input::WasKeyPressed(key)) return index;
        ++index;
    }
    return std::nullopt;
}

}  // namespace

void TestCharacterSpine::BindFields(Binder& binder) {
    binder.Field("skeletonAnimation", m_skeletonAnimation);
    binder.Field("skeleAnis", m_skeleAnis);
}

void TestCharacterSpine::ListOperations(Operations& operations) {
    operations.Add("ChangeExpression", this, &TestCharacterSpine::ChangeExpression);
    operations.Add("ChangeSkin", this, &TestCharacterSpine::ChangeSkin);
    operations.Add("ChangeHair", this, &TestCharacterSpine::ChangeHair);
    operations.Add("ChangeSkinColor", this, &TestCharacterSpine::ChangeSkinColor);
}

void TestCharacterSpine::OnUpdate() {
    // The groups form one chain, so a frame makes at most one change, and expression keys come
    // before clothes, hair and tone.
    if (const auto expression = PressedAmong({"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P"})) {
        // There are ten keys but the list may be shorter. With four expressions, "T" has position
        // 4 and does nothing.
        if (*expression < std::ssize(m_skeleAnis)) ChangeExpression(m_skeleAnis[*expression]);
    } else if (const auto clothes = PressedAmong({"A", "S", "D"})) {
        // Clothes and hair count from 1, so "S" at position 1 gives "clothes2".
        ChangeSkin(fmt::format("clothes{}", *clothes + 1));
    } else if (const auto hair = PressedAmong({"Z", "X", "C", "V"})) {
        ChangeHair(*hair + 1);
    } else if (const auto tone = PressedAmong({"Up", "Down", "Left", "Right"})) {
        // Tones count from 0, unlike clothes and hair: "Up" is 0 and "Right" is 3.
        ChangeSkinColor(*tone);
    }
}

void TestCharacterSpine::ChangeExpression(const std::string& expression) {
    Log::Warning("MoveCharacter-commandExpression : {}", expression);
    if (expression.empty()) return Log::Warning(" '{}' No Emotion!", expression);
    // Checked before anything is set, so an unknown name leaves the current expression playing.
    if (!m_skeletonAnimation->GetSkeleton().Data().FindAnimation(expression)) {
        return Log::Warning("{}: the animation {} was not found", Owner().name, expression);
    }
    m_skeletonAnimation->SetAnimationName(expression);
    m_skeletonAnimation->State().SetAnimation(kExpressionTrack, expression, true);
    // Moves the animation on at once, so the new expression starts a little way in rather than at
    // its first frame.
    m_skeletonAnimation->Advance(kExpressionHeadStart);
}

void TestCharacterSpine::ChangeSkin(const std::string& skin) {
    Log::Warning("MoveCharacter-Set Skin : {}", skin);
    m_skeletonAnimation->GetSkeleton().SetSkin(skin);
}

void TestCharacterSpine::ChangeHair(int styleNum) {
    Skeleton& skeleton = m_skeletonAnimation->GetSkeleton();
    // Limited to the leading hair groups, those that every figure has. Later groups are neither
    // cleared nor set.
    const auto groups = std::span(Story::kHairGroups).first(Story::kHairGroupsOfEveryFigure);
    // All slots are cleared before any is filled. In a single pass, a later clear could remove a
    // piece just attached if two prefixes led to the same slot.
    for (const Story::SlotGroup& group : groups) {
        for (const std::string_view prefix : group) skeleton.ClearAttachment(Story::SlotOf(prefix));
    }
    for (const Story::SlotGroup& group : groups) {
        for (const std::string_view prefix : group) Attach(skeleton, prefix, styleNum);
    }
    // A step of zero applies the change without moving the animation's time.
    m_skeletonAnimation->Advance(0);
}

void TestCharacterSpine::ChangeSkinColor(int styleNum) {
    // An invalid_argument ends both loops at the first piece that fails and skips the Advance as
    // well. Pieces attached before it stay, so a figure can end up with a mix of tones.
    try {
        for (const Story::SlotGroup& group : Story::kSkinGroups) {
            for (const std::string_view prefix : group) Attach(m_skeletonAnimation->GetSkeleton(), prefix, styleNum);
        }
        m_skeletonAnimation->Advance(0);
    } catch (const std::invalid_argument&) {
        // A figure without that tone keeps what it has been given so far.
    }
}

}  // namespace Tandrel::Debug
