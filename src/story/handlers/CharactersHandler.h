#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Tween.h"
#include "story/handlers/Character.h"

namespace Tandrel::Story {

/// Keeps the book's characters, dresses them, and brings them on stage and off. One of them at a time counts as being
/// on stage. It lives with the chapter screen.
class CharactersHandler : public AddressableAssetHandler<CharactersHandler, Character, CharacterSkeletonData> {
public:
    struct Look {
        int skinColor = 0;
        int hair = 0;
        int clothes = 0;
    };

    void BindFields(Binder& binder) override;

    /// Null for a name that does not speak in this chapter of a served book. The other operations then do nothing.
    Task<CharacterPtr> GetAnyCharacter(std::string _chName);
    /// Brings a character on in its stored look, with the movement word `line`. One who is on stage only changes its
    /// expression. Fails, with the stage as it was, for a character that has no skeleton.
    Task<> ShowCharacter(std::string characterName, std::string expression, std::string line);
    /// These two make a character's figure ready to be dressed, without showing it.
    Task<> JustChangeCharacterClothes(std::string characterName);
    Task<> LoadRecordCharacter(std::string characterName);

    Task<> HideCharacter() { return HideCharacter(onSceneCharacter); }
    Task<> HideCharacter(CharacterPtr character) { return Move(std::move(character), "leaves"); }
    Task<> SuperHideCharacter(CharacterPtr character) { return Move(std::move(character), "superLeaves"); }
    bool IsCharacterOnScene(std::string_view characterName) const;
    CharacterPtr GetPlayerCharacter() const { return playerCharacter; }

    /// Whatever a figure lacks is left out of these, and they never fail. The player's numbers are stored.
    Task<> ChangeExpression(CharacterPtr character, Plot plot);
    Task<> ChangeClothes(CharacterPtr character, int styleNum, bool commandClothesChangeNow);
    Task<> ChangeHair(CharacterPtr character, int styleNum);
    Task<> ChangeSkinColor(CharacterPtr character, int styleNum);
    /// The clothes come last, since the other two changes put the first clothes on.
    Task<> Dress(CharacterPtr character, Look look);
    Look StoredLook() const;
    /// The same, with each number logged.
    Look LoadLook(Log::Level level) const;

    /// Carries out the movement word in `plot.Line`, and ends with its slide.
    Task<> MoveCharacter(CharacterPtr character, Plot plot);
    Task<> LeavesCharacterLeft(CharacterPtr character) { return Move(std::move(character), "leavesLeft"); }
    Task<> LeavesCharacterMID(CharacterPtr character) { return Move(std::move(character), "leavesMid"); }
    Task<> ChangeSkinMoveCharacterML(CharacterPtr character) { return Move(std::move(character), "midLeft"); }
    Task<> ChangeSkinMoveCharacterMR(CharacterPtr character) { return Move(std::move(character), "midRight"); }
    Task<> ChangeSkinMoveCharacterMID(CharacterPtr character) { return Move(std::move(character), "midmidmid"); }

    Routine FadeInCharacter(Ref<SkeletonAnimation> skeleton, float _time);
    Routine FadeOutCharacter(Ref<SkeletonAnimation> skeleton, float _time);
    Routine StronglyFadeOutCharacter(Ref<SkeletonAnimation> skeleton, float _time);

    /// The place of "outer-left", "left", "middle", "right" or "outer-right".
    Vec2 GetPosition(std::string_view position) const;
    /// The one of seven places that suits the screen's shape.
    static Vec2 ReturnResolution(const std::vector<Vec2>& positions);

    CharacterPtr onSceneCharacter;
    CharacterPtr playerCharacter;

private:
    struct Entrance;

    void CreateAsset(Character& character, std::shared_ptr<const CharacterSkeletonData> data) override;
    void OnPlotExecute(const Plot& plot) override;
    Task<> ExecuteCommand(Plot plot);
    Task<CharacterPtr> Fetch(std::string name);
    Task<CharacterPtr> FetchAndLog(std::string name, std::string_view operation);
    std::string PackagedPath(const std::string& name) const;
    void Prepare(Character& character);

    Task<> ReactToStyle(CharacterPtr character, int styleNum);
    std::string ShowChest(Skeleton& skeleton, int clothes) const;
    static void StoreNumber(const std::string& key, int styleNum);

    Task<> Move(CharacterPtr character, std::string word);
    Task<> Enter(CharacterPtr character, Entrance entrance);
    Task<> FadeAway(CharacterPtr character);
    Tween SlideOut(Object& figure, std::string_view position, float seconds);
    Tween SlideAcross(Object& figure, std::string_view from, std::string_view to) const;

    /// These stand in for a served character whose skeleton could not be had.
    std::shared_ptr<const CharacterSkeletonData> m_tempPlayerSkeleton;
    std::shared_ptr<const CharacterSkeletonData> m_tempCharSkeleton;
    float moveInDuration = 0.5f;
    float moveOutDuration = 0.5f;
    std::vector<Ref<Object>> m_positions;
    std::vector<Vec2> m_positionsXLV3s;
    std::vector<Vec2> m_positionsXRV3s;
    /// The characters of a built-in book, which has one for any name.
    std::vector<CharacterPtr> _characterList;
};

}  // namespace Tandrel::Story
