/*
 * Finds the book's characters and brings them on stage or prepares them out of sight, both for
 * script lines and for calls from other handlers. Either way a character is fetched first, then
 * checked for a skeleton where one is required, and then handed to Move, while ChangeExpression
 * sets the face. A built-in book's characters are created on demand and kept in a list; a served
 * book's come from the base class. A fetch can suspend and can give null, also when the screen has
 * gone meanwhile, so the code here stops on null before it touches the stage.
 */
#include "story/handlers/CharactersHandler.h"

#include <algorithm>

#include "engine/graphics/skeleton/SkeletonAnimation.h"
#include "engine/io/Application.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Binder.h"
#include "story/handlers/StageLine.h"
#include "story/player/StoryKeys.h"

namespace Tandrel::Story {
namespace {

constexpr std::size_t kAnchorCount = 5;
constexpr std::size_t kOuterLeft = 0;
constexpr std::size_t kMiddle = 2;
constexpr std::size_t kOuterRight = 4;
constexpr std::size_t kScreenShapeCount = 7;

/// Screens whose width over height lies within these bounds. Any other has the shape 0.
struct ScreenShape {
    float least;
    float most;
    std::size_t index;
};

constexpr ScreenShape kScreenShapes[] = {{0.625f, 0.625f, 1}, {0.5625f, 0.5625f, 2}, {0.5f, 0.5f, 3},
                                         {0.485f, 0.49f, 4},  {0.47f, 0.475f, 5},    {0.46f, 0.465f, 6},
                                         {0.45f, 0.459f, 6},  {0, 0.449f, 6}};

void RequireSkeleton(const Character& character) {
    if (!character.asset) StageLine::ThrowMissing("skeleton for", character.name);
}

}  // namespace

void CharactersHandler::BindFields(Binder& binder) {
    binder.Field("m_tempPlayerSkeleton", m_tempPlayerSkeleton);
    binder.Field("m_tempCharSkeleton", m_tempCharSkeleton);
    binder.Field("moveInDuration", moveInDuration);
    binder.Field("moveOutDuration", moveOutDuration);
    binder.Field("m_positions", m_positions);
    binder.Field("m_positionsXLV3s", m_positionsXLV3s);
    binder.Field("m_positionsXRV3s", m_positionsXRV3s);
    // GetPosition indexes the anchors without a bounds check, and the shapes above run up to 6, so
    // wrong counts are reported here, when the fields are bound.
    if (m_positions.size() != kAnchorCount) binder.FailField("m_positions", "expected five anchors");
    if (m_positionsXLV3s.size() != kScreenShapeCount) binder.FailField("m_positionsXLV3s", "expected seven places");
    if (m_positionsXRV3s.size() != kScreenShapeCount) binder.FailField("m_positionsXRV3s", "expected seven places");
}

Task<CharacterPtr> CharactersHandler::GetAnyCharacter(std::string _chName) {
    return FetchAndLog(std::move(_chName), "Get");
}

Task<> CharactersHandler::ShowCharacter(std::string characterName, std::string expression, std::string line) {
    const Plot face{.Expression = std::move(expression)};
    if (IsCharacterOnScene(characterName)) {
        Log::Warning("{} is already on stage", characterName);
        co_return co_await ChangeExpression(onSceneCharacter, face);
    }
    const CharacterPtr character = co_await GetAnyCharacter(characterName);
    if (!character) co_return;
    // This check stands before anything is moved, so that a failure leaves the stage as it was.
    RequireSkeleton(*character);
    Prepare(*character);
    if (characterName == kPlayer) {
        co_await Dress(character, LoadLook(Log::Level::Error));
    } else {
        // Without a stored number, a character other than the player wears "clothes1".
        const int clothes = Preferences::GetInt(Keys::ClothesOf(BookId(), characterName), 1);
        character->m_skeletonAni->GetSkeleton().SetSkin(fmt::format("clothes{}", clothes));
    }
    co_await Move(character, line);
    // The face comes last because Dress ends with a "change" reaction, which is set through the
    // same call and would replace it.
    co_await ChangeExpression(character, face);
}

Task<> CharactersHandler::JustChangeCharacterClothes(std::string characterName) {
    const CharacterPtr character = co_await GetAnyCharacter(characterName);
    if (!character) co_return;
    RequireSkeleton(*character);
    // This test has to come before Prepare, which makes the figure and so would turn it false.
    if (characterName == kPlayer && !character->m_instance) playerCharacter = character;
    // Sent to the wings, one who is on stage would go on speaking unseen.
    if (character != onSceneCharacter) Prepare(*character);
}

Task<> CharactersHandler::LoadRecordCharacter(std::string characterName) {
    if (IsCharacterOnScene(characterName)) co_return;
    const CharacterPtr character = co_await FetchAndLog(characterName, "Load");
    if (!character) co_return;
    // No skeleton is required here. A character without one still gets a figure, and the style
    // changes then pass over it.
    Prepare(*character);
    playerCharacter = character;
}

bool CharactersHandler::IsCharacterOnScene(std::string_view characterName) const {
    return onSceneCharacter && onSceneCharacter->name == characterName;
}

Vec2 CharactersHandler::GetPosition(std::string_view position) const {
    const std::string label = ToLower(position);
    // The middle and the outer places are anchors in the scene, while "left" and "right" depend on
    // the screen's shape. An unknown label is logged and gives a default Vec2.
    if (label == "outer-left") return m_positions[kOuterLeft]->WorldPosition();
    if (label == "left") return ReturnResolution(m_positionsXLV3s);
    if (label == "middle") return m_positions[kMiddle]->WorldPosition();
    if (label == "right") return ReturnResolution(m_positionsXRV3s);
    if (label == "outer-right") return m_positions[kOuterRight]->WorldPosition();
    Log::Error("Unrecognized position label.");
    return {};
}

Vec2 CharactersHandler::ReturnResolution(const std::vector<Vec2>& positions) {
    const float ratio = Application::ScreenSize().x / Application::ScreenSize().y;
    for (const auto& [least, most, index] : kScreenShapes) {
        if (ratio >= least && ratio <= most) return positions.at(index);
    }
    return positions.at(0);
}

void CharactersHandler::CreateAsset(Character& character, std::shared_ptr<const CharacterSkeletonData> data) {
    if (!data) data = character.name == kPlayer ? m_tempPlayerSkeleton : m_tempCharSkeleton;
    character.asset = std::move(data);
}

void CharactersHandler::OnPlotExecute(const Plot& plot) {
    if (!plot.IsCommand() || !plot.Line || plot.Speaker().empty()) return;
    // A text without a space is a verb as a whole, since substr then runs to the end: both
    // "leaves" and "enters left" give their first word.
    const std::string verb = plot.Text().substr(0, plot.Text().find(' '));
    if (verb == "enters" || verb == "leaves" || verb == "superLeaves" || verb == "shakes" || verb == "changes") {
        StageLine::SkipOnFailure(this, plot.id, ExecuteCommand(plot));
    }
}

/// A built-in book has a character for every command word, so its camera and dialog box shakes are advanced here too.
Task<> CharactersHandler::ExecuteCommand(Plot plot) {
    // Dropping the first character, the command sign, is valid because OnPlotExecute has turned
    // away empty speakers.
    const CharacterPtr character = co_await Fetch(plot.Speaker().substr(1));
    if (!character) co_return;
    const std::string verb = plot.Words()[0];
    if (verb != "shakes" && verb != "changes") {
        RequireSkeleton(*character);
        if (verb == "enters") co_await ChangeExpression(character, plot);
        // An entrance needs the whole text, as the words after the verb say how to come in. The
        // face is set before it, so that the figure does not arrive with the old one.
        co_await Move(character, verb == "enters" ? plot.Text() : verb);
    }
    StageLine::Advance(this, plot.id);
}

Task<CharacterPtr> CharactersHandler::Fetch(std::string name) {
    if (IsOnline()) {
        const CharacterPtr character = co_await Get(name);
        // The screen may have gone during the wait. Null makes the callers stop before they use
        // the stage.
        co_return IsAlive() ? character : nullptr;
    }
    // Each name has one entry, so repeated lines find the same character and with it the figure
    // already made.
    const auto known = std::ranges::find(_characterList, name, &Character::name);
    if (known != _characterList.end()) co_return *known;

    const auto character = std::make_shared<Character>();
    character->name = name;
    character->asset = Resources::Load<CharacterSkeletonData>(PackagedPath(name));
    _characterList.push_back(character);
    co_return character;
}

Task<CharacterPtr> CharactersHandler::FetchAndLog(std::string name, std::string_view operation) {
    if (!IsOnline()) Log::Warning(" Character ResourceLoad : {}", PackagedPath(name));
    const CharacterPtr character = co_await Fetch(name);
    Log::Info("{}(characterName) : {}", operation, name);
    co_return character;
}

std::string CharactersHandler::PackagedPath(const std::string& name) const {
    // Book "b1" and name "Rose" give "b1/Rose/Skeleton_Rose".
    return fmt::format("{0}/{1}/Skeleton_{1}", BookId(), name);
}

void CharactersHandler::Prepare(Character& character) {
    // The figure is parked at the far left, so a later entrance starts from a known place.
    character.instance(Owner())->SetWorldPosition(GetPosition("outer-left"));
}

}  // namespace Tandrel::Story
