#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/utility/SceneSingleton.h"
#include "engine/graphics/Sprite.h"
#include "engine/runtime/Task.h"
#include "engine/runtime/Template.h"
#include "story/handlers/CharacterStyle.h"

namespace Tandrel {
class Animator;
class Button;
class Image;
class Text;
}  // namespace Tandrel

namespace Tandrel::Story {

/// Lets the reader try the offered styles on the heroine, pay for one and go on into its branch. It lives with the
/// chapter screen, and is hidden unless an offer is open.
class UICharacterStyleWindow : public SceneSingleton<UICharacterStyleWindow> {
public:
    enum class CharacterStyle_type { CLOTHES, HAIR, SKINCOLOR };

    void BindFields(Binder& binder) override;
    void ListOperations(Operations& operations) override;
    void OnCreate() override;
    void OnHide() override { m_plotIndex = 0; }

    /// Each line of an offer says which kind it is. Skin colours are shown in close-up.
    void OnStyleSelectClothes() { characterStyle_Type = CharacterStyle_type::CLOTHES; }
    void OnStyleSelectHair() { characterStyle_Type = CharacterStyle_type::HAIR; }
    void OnStyleSelectSkinColor();

    void OnStyleCreated(const CharacterStyle& style);
    bool HasOffer() const { return !m_characterStyles.empty(); }

private:
    Fire ShowNowCharacterStyle(CharacterStyle style);
    void ShowPosition() const;
    void OnClickedPreviousStyle() { Browse(-1); }
    void OnClickedNextStyle() { Browse(1); }
    void Browse(int step);
    Routine UnlockChangeStyleBtn();
    void SetButtonsUsable(bool areUsable) const;

    Fire OnClickedChoice();
    Task<bool> Purchase(CharacterStyle style);
    Task<> ShowSelectedUI();
    void EnterBranch(const CharacterStyle& style);
    void ResetData();
    std::string ChoiceKey(const CharacterStyle& style) const;

    /// The line from which a picked style's marker is looked for.
    int m_plotIndex = 0;
    CharacterStyle_type characterStyle_Type = CharacterStyle_type::CLOTHES;
    Ref<Text> commentText;
    Ref<Text> selfCommentText;
    Ref<Button> buyBtn;
    Ref<Object> gemBg;
    Ref<Object> gemPaid;
    Ref<Text> choiceText;
    Ref<Text> gemCostText;
    Ref<Object> dialogBoxChoice;
    Ref<Button> m_selLeftStyleBtn;
    Ref<Button> m_selRightStyleBtn;
    std::vector<CharacterStyle> m_characterStyles;
    int m_nowChStyleIndex = 0;
    std::optional<CharacterStyle> m_nowCharacterStyle;
    /// A style beyond the last dot can be reached and picked all the same.
    std::vector<Ref<Object>> m_pointerOn;
    std::vector<Ref<Object>> m_pointerOff;
    Ref<Image> m_imgFeeling;
    SpritePtr feel_sweetsprite;
    SpritePtr feel_adorable;
    SpritePtr feel_youlookgreat;
    Ref<Animator> cam_zoom;
    Template iappackPopup;
};

}  // namespace Tandrel::Story
