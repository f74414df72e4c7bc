#pragma once

#include "engine/graphics/skeleton/SkeletonData.h"
#include "story/handlers/AddressableAssetHandler.h"

namespace Tandrel::Story {

struct Character : AddressableAsset<SkeletonData> {};

/// The book's characters, and who of them is on stage.
class CharactersHandler : public AddressableAssetHandler<CharactersHandler, Character, SkeletonData> {
public:
    Task<std::shared_ptr<Character>> GetAnyCharacter(std::string name) { return Get(std::move(name)); }
    Task<> ShowCharacter(std::string, std::string, std::string) { co_return; }
    Task<> LoadRecordCharacter(std::string) { co_return; }
    Task<> HideCharacter() { co_return; }
    Task<> SuperHideCharacter(std::shared_ptr<Character>) { co_return; }
    Task<> ChangeSkinColor(std::shared_ptr<Character>, int) { co_return; }
    Task<> ChangeHair(std::shared_ptr<Character>, int) { co_return; }
    Task<> ChangeClothes(std::shared_ptr<Character>, int, bool) { co_return; }

    std::shared_ptr<Character> playerCharacter;

private:
    void CreateAsset(Character& obj, std::shared_ptr<const SkeletonData> asset) override { obj.asset = asset; }
    void OnPlotExecute(const Plot& plot) override {
        if (!StoryHandler::Of(*this)->IsBuiltIn() || !plot.IsCommand()) return;
        if (plot.Words()[0] == "shakes" || plot.Words()[0] == "changes") StoryHandler::Advance(*this);
    }
};

}  // namespace Tandrel::Story
