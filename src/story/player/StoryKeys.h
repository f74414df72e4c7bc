#pragma once

#include <string>

/// The preference keys under which a book remembers its reader.
namespace Tandrel::Story::Keys {

inline std::string PlayerName(const std::string& bookId) {
    return bookId + "/PlayerName";
}

inline std::string Flag(const std::string& bookId, const std::string& name) {
    return bookId + "_Flag_" + name;
}

/// The number of the style that was picked in an offer.
inline std::string StyleSave(const std::string& bookId, const std::string& styleTag) {
    return bookId + "_StyleSave_" + styleTag;
}

/// These hold 1 once the option, or the answer in a chat, has been taken.
inline std::string TakenChoice(const std::string& bookId, const std::string& name) {
    return bookId + "/Choice_" + name;
}
inline std::string TakenAnswer(const std::string& bookId, const std::string& name) {
    return bookId + "/MessageChoice_" + name;
}

inline std::string PlayerSkinColor(const std::string& bookId) {
    return bookId + "/PlayerSkinColor";
}
inline std::string PlayerHair(const std::string& bookId) {
    return bookId + "/PlayerHair";
}
inline std::string PlayerClothes(const std::string& bookId) {
    return bookId + "/PlayerClothes";
}

/// The clothes that any other character comes on in.
inline std::string ClothesOf(const std::string& bookId, const std::string& characterName) {
    return bookId + "/" + characterName + "_Clothes";
}

/// The number of the style that was last picked under a tag of the script's choosing.
inline std::string PickedStyle(const std::string& bookId, const std::string& skinTag) {
    return bookId + skinTag;
}

/// Holds 1 once the style has been bought or picked, which makes it free.
inline std::string SkinChoice(const std::string& bookId, const std::string& name, int styleNum) {
    return bookId + "/SkinChoice_" + name + "_" + std::to_string(styleNum);
}

/// The name of a second character who has the player's look.
inline std::string PlayerOtherName(const std::string& bookId) {
    return bookId + "playerOtherName";
}

/// These name what the stage showed and played last, for a chapter that is resumed.
inline std::string IconPlayer(const std::string& bookId) {
    return bookId + "/IconPlayer";
}
inline std::string Icon(const std::string& bookId) {
    return bookId + "/Icon";
}
inline std::string StoryBG(const std::string& bookId) {
    return bookId + "/StoryBG";
}
inline std::string StoryBGM(const std::string& bookId) {
    return bookId + "/StoryBGM";
}
inline std::string StoryVFX(const std::string& bookId) {
    return bookId + "/StoryVFX";
}

/// A chapter's first background.
inline std::string StartStoryBG(const std::string& bookId) {
    return bookId + "/StartStoryBG";
}

}  // namespace Tandrel::Story::Keys
