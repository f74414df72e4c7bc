/*
 * Carries out the script's style lines, choosing an operation by the lower-cased speaker. Offers
 * are passed on through two events: a "creates" line adds one style and lets the story go on, and
 * the line that closes the offer raises the second event and leaves the story waiting. The
 * assigning lines take numbers from the preferences or from the line itself and hand them to
 * CharactersHandler, which does the dressing. That needs a figure, so JustChangeCharacterClothes
 * comes before the style changes wherever the figure may not exist yet.
 */
#include "story/handlers/CharacterStyleHandler.h"

#include <optional>

#include "core/app/SystemController.h"
#include "engine/io/Preferences.h"
#include "story/handlers/CharactersHandler.h"
#include "story/handlers/StageLine.h"
#include "story/player/StoryKeys.h"
#include "story/ui/UICharacterStyleWindow.h"

namespace Tandrel::Story {
namespace {

/// Clothes with wings are numbered this far above the same clothes without.
constexpr int kWingsOffset = 60;
// The five words before this index are the verb, the name, the tag, the number and the cost. From
// here on comes free text, which may hold spaces.
constexpr std::size_t kFirstWordOfText = 5;

/// The form is "creates NAME TAG NUMBER COST label&remark".
CharacterStyle ParseStyle(const Plot& plot) {
    const std::vector<std::string> words = plot.Words();
    if (words.size() <= kFirstWordOfText) StageLine::ThrowMalformed(plot);
    // The text is put together again before it is split, so "creates A B 3 20 Red curls&So bold"
    // gives number 3, cost 20, label "Red curls" and remark "So bold". Anything after a second '&'
    // is dropped.
    const std::vector<std::string> texts = Split(Join(std::span(words).subspan(kFirstWordOfText), " "), '&');
    if (texts.size() < 2) StageLine::ThrowMalformed(plot);
    return {words[1], words[2], ParseInt(words[3]), ParseInt(words[4]), texts[0], texts[1]};
}

// A word that is a number stands for itself, so "12" gives 12. Any other word is taken as the tag
// of an earlier pick, whose number is looked up in the preferences.
int NumberOrPick(const std::string& bookId, const std::string& word) {
    try {
        return ParseInt(word);
    } catch (const std::invalid_argument&) {
        return Preferences::GetInt(Keys::PickedStyle(bookId, word));
    }
}

}  // namespace

void CharacterStyleHandler::OnCreate() {
    StoryHandler::Subscribe(this, &CharacterStyleHandler::OnPlotExecute);
}

void CharacterStyleHandler::OnPlotExecute(const Plot& plot) {
    if (!plot.IsCommand()) return;
    const std::string actor = ToLower(plot.Speaker());
    if (actor == "@skincolor" || actor == "@hair" || actor == "@clothes") {
        // Offer advances the story itself, since the line that closes an offer has to wait for the
        // pick. The operations below end with their line, so AdvanceAfter suits them.
        StageLine::SkipOnFailure(this, plot.id, Offer(plot));
    } else if (actor == "@hairassign" || actor == "@skinassign") {
        StageLine::AdvanceAfter(this, plot.id, AssignHairOrSkin(plot));
    } else if (actor == "@clothesassign" || actor == "@clothesassignwing") {
        StageLine::AdvanceAfter(this, plot.id, AssignClothes(plot, actor == "@clothesassign" ? 0 : kWingsOffset));
    } else if (actor == "@clotheschangenow") {
        StageLine::AdvanceAfter(this, plot.id, ChangeClothesNow(plot));
    } else if (actor == "@userplayerskin") {
        StageLine::AdvanceAfter(this, plot.id, UsePlayerSkin(plot));
    }
}

Task<> CharacterStyleHandler::Offer(Plot plot) {
    const Ref<UICharacterStyleWindow> window = UICharacterStyleWindow::Instance();
    const auto style = plot.Verb() == "creates" ? std::optional(ParseStyle(plot)) : std::nullopt;
    if (!style && !window->HasOffer()) throw std::runtime_error("there is no style to choose from");

    if (plot.IsActor("@hair")) window->OnStyleSelectHair();
    if (plot.IsActor("@clothes")) window->OnStyleSelectClothes();
    if (plot.IsActor("@skincolor")) window->OnStyleSelectSkinColor();

    const Ref<CharactersHandler> characters = CharactersHandler::Instance();
    if (!characters->IsCharacterOnScene(kPlayer)) {
        const bool hasExpression = plot.IsActor("@clothes") && !plot.Expression.empty();
        const std::string expression = hasExpression ? plot.Expression : "natural";
        // This entrance sends nobody off, so the last speaker would stand in front of her for the rest of the chapter.
        co_await characters->HideCharacter();
        co_await characters->ShowCharacter(std::string(kPlayer), expression, "entersMid");
        // The chapter screen may have gone during the entrance, and the events below belong to
        // this object.
        if (!IsAlive()) co_return;
    }
    // There is no Advance on this path, which is what holds the story until the reader has picked.
    if (!style) co_return onChooseStyle();
    onStyleCreated(*style);
    StageLine::Advance(this, plot.id);
}

Task<> CharacterStyleHandler::AssignHairOrSkin(Plot plot) {
    const bool isHair = plot.IsActor("@hairassign");
    const int number = PickedNumber(plot, isHair ? "Hair" : "Skin");
    const Ref<CharactersHandler> characters = CharactersHandler::Instance();
    // JustChangeCharacterClothes sets playerCharacter when it makes the player's figure, so the
    // pointer is copied only after the wait.
    if (!characters->playerCharacter) co_await characters->JustChangeCharacterClothes(std::string(kPlayer));
    const CharacterPtr player = characters->playerCharacter;
    co_await (isHair ? characters->ChangeHair(player, number) : characters->ChangeSkinColor(player, number));
}

Task<> CharacterStyleHandler::AssignClothes(Plot plot, int offset) {
    const int number = PickedNumber(plot, "Clothes", offset);
    const Ref<CharactersHandler> characters = CharactersHandler::Instance();
    co_await characters->JustChangeCharacterClothes(std::string(kPlayer));
    co_await characters->ChangeClothes(characters->playerCharacter, number, false);
}

Task<> CharacterStyleHandler::ChangeClothesNow(Plot plot) {
    // The last word is the number or tag and the rest is the name, spaces included: "Old Tom 4"
    // gives "Old Tom" and 4.
    const std::string name = plot.Text().substr(0, plot.Text().rfind(' '));
    const int number = NumberOrPick(BookId(), plot.LastWord());
    Log::Info("m_skinNumber{}", number);
    Log::Error("Call Clothes Change Now {}", name);

    const Ref<CharactersHandler> characters = CharactersHandler::Instance();
    co_await characters->JustChangeCharacterClothes(name);
    Log::Error("ChangeClothes {}", name);
    const CharacterPtr character = co_await characters->GetAnyCharacter(name);
    co_await characters->ChangeClothes(character, number, true);
    // ShowCharacter reads this key when it brings on anyone but the player, so the change lasts
    // beyond the current figure.
    const std::string key = Keys::ClothesOf(BookId(), name);
    Preferences::SetInt(key, number);
    Log::Info("{}{}", key, number);
}

Task<> CharacterStyleHandler::UsePlayerSkin(Plot plot) {
    const std::string name(Trim(plot.Words()[0]));
    const Ref<CharactersHandler> characters = CharactersHandler::Instance();
    // The figure has to exist before Dress, whose changes pass over a character without one.
    co_await characters->JustChangeCharacterClothes(name);
    const CharactersHandler::Look look = characters->StoredLook();
    Log::Info("skinColorNumber{}", look.skinColor);
    Log::Info("hairNumber{}", look.hair);
    Log::Info("clothesNumber{}", look.clothes);

    const CharacterPtr character = co_await characters->GetAnyCharacter(name);
    co_await characters->Dress(character, look);
    Preferences::SetString(Keys::PlayerOtherName(App::SystemController::instance->bookID), name);
}

int CharacterStyleHandler::PickedNumber(const Plot& plot, std::string_view kind, int offset) const {
    const std::string key = Keys::PickedStyle(BookId(), plot.Words()[0]);
    // The sum is made in 64 bits, so a stored number near the limit of int cannot overflow in the
    // addition. A pick of 3 with the wings' offset of 60 gives 63.
    const auto number = static_cast<int>(std::int64_t{Preferences::GetInt(key)} + offset);
    Log::Warning("Get Player {} Record For Assign {} , Style Number + : {}", kind, key, number);
    return number;
}

}  // namespace Tandrel::Story
