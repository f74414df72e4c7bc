/*
 * Runs an offer of styles from the first one listed to the jump into the picked one's branch. The
 * kind has to be set before the first style arrives, since showing a style depends on it;
 * OnStyleCreated then gathers the list through which browsing moves an index. A tap on the buy
 * button works on its own copy of the style shown: it goes through Purchase unless the style is
 * free or paid for, then the character leaves, and EnterBranch records the pick, empties the
 * window and sends the story on. That path asks IsAlive after its waits, before it touches the
 * window's parts again.
 */
#include "story/ui/UICharacterStyleWindow.h"

#include "core/account/AccountHandler.h"
#include "core/app/AudioManager.h"
#include "core/app/MultiLanguageManager.h"
#include "core/app/SystemController.h"
#include "engine/graphics/Animator.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "library/WaitingSign.h"
#include "shop/analytics/EventAnalyticsManager.h"
#include "story/handlers/CharactersHandler.h"
#include "story/handlers/ParticleVfxHandler.h"
#include "story/handlers/StyleJumperHandler.h"
#include "story/player/StoryKeys.h"
#include "story/ui/GemPayment.h"

namespace Tandrel::Story {
namespace {

using Analytics::EventAnalyticsManager;

constexpr std::string_view kGlitter = "style";
constexpr double kBrowseLockSeconds = 0.25;
constexpr double kPauseAfterExit = 0.5;

}  // namespace

void UICharacterStyleWindow::BindFields(Binder& binder) {
    binder.Field("m_plotIndex", m_plotIndex);
    binder.Field("commentText", commentText);
    binder.Field("selfCommentText", selfCommentText);
    binder.Field("buyBtn", buyBtn);
    binder.Field("gemBg", gemBg);
    binder.Field("gemPaid", gemPaid);
    binder.Field("choiceText", choiceText);
    binder.Field("gemCostText", gemCostText);
    binder.Field("dialogBoxChoice", dialogBoxChoice);
    binder.Field("m_selLeftStyleBtn", m_selLeftStyleBtn);
    binder.Field("m_selRightStyleBtn", m_selRightStyleBtn);
    binder.Field("m_pointerOn", m_pointerOn);
    binder.Field("m_pointerOff", m_pointerOff);
    binder.Field("m_imgFeeling", m_imgFeeling);
    binder.Field("feel_sweetsprite", feel_sweetsprite);
    binder.Field("feel_adorable", feel_adorable);
    binder.Field("feel_youlookgreat", feel_youlookgreat);
    binder.Field("cam_zoom", cam_zoom);
    binder.Field("iappackPopup", iappackPopup);
}

void UICharacterStyleWindow::ListOperations(Operations& operations) {
    operations.Add("OnClickedPreviousStyle", this, &UICharacterStyleWindow::OnClickedPreviousStyle);
    operations.Add("OnClickedNextStyle", this, &UICharacterStyleWindow::OnClickedNextStyle);
    operations.Add("OnClickedChoice", this, &UICharacterStyleWindow::OnClickedChoice);
}

void UICharacterStyleWindow::OnCreate() {
    // A hidden object is not searched for, so the window has to be found before it hides.
    Existing();
    SetActive(false);
}

void UICharacterStyleWindow::OnStyleSelectSkinColor() {
    cam_zoom->SetEnabled(true);
    // This runs again for each skin colour of an offer, so the trigger is set only while the
    // close-up is not showing yet.
    if (!cam_zoom->IsInState("ZoomIn")) cam_zoom->SetTrigger("ZoomIn");
    characterStyle_Type = CharacterStyle_type::SKINCOLOR;
}

void UICharacterStyleWindow::OnStyleCreated(const CharacterStyle& style) {
    SetActive(true);
    m_characterStyles.push_back(style);
    // Only the first style is put on at once. Those that follow just lengthen the list, which
    // ShowPosition then counts anew.
    if (m_characterStyles.size() == 1) ShowNowCharacterStyle(style);
    ShowPosition();
}

// The style is taken by value because the changes below are awaited, and ResetData may empty the
// list that it came from in the meantime.
Fire UICharacterStyleWindow::ShowNowCharacterStyle(CharacterStyle style) {
    const bool costsGems = style.cost > 0;
    const ParticleVfxHandler& particles = *ParticleVfxHandler::instance;
    costsGems ? particles.EnableParticle(kGlitter) : particles.DisableParticle(kGlitter);
    m_imgFeeling->SetActive(false);
    m_nowCharacterStyle = style;
    commentText->SetText(style.label);
    selfCommentText->SetText(style.discuss);
    Log::Info(" characterStyle.cost : {}", style.cost);
    gemBg->SetActive(costsGems);
    // The cost has to be checked too, because EnterBranch sets the same key for a free style,
    // which must not be marked as paid.
    gemPaid->SetActive(costsGems && Preferences::GetInt(ChoiceKey(style)) > 0);
    if (costsGems) gemCostText->SetText(std::to_string(style.cost));

    const Ref<CharactersHandler> characters = CharactersHandler::Instance();
    if (characterStyle_Type == CharacterStyle_type::CLOTHES) {
        co_await characters->ChangeClothes(characters->playerCharacter, style.styleNum, false);
        // The picture is only made ready here. It stays hidden until ShowSelectedUI shows it for
        // the style that was taken.
        m_imgFeeling->SetSprite(feel_youlookgreat);
    } else if (characterStyle_Type == CharacterStyle_type::HAIR) {
        co_await characters->ChangeHair(characters->playerCharacter, style.styleNum);
        m_imgFeeling->SetSprite(feel_adorable);
    } else {
        co_await characters->ChangeSkinColor(characters->playerCharacter, style.styleNum);
        m_imgFeeling->SetSprite(feel_sweetsprite);
    }
}

void UICharacterStyleWindow::ShowPosition() const {
    const auto count = std::ssize(m_characterStyles);
    for (int i = 0; i < std::ssize(m_pointerOff); ++i) m_pointerOff[i]->SetActive(i < count);
    // With three styles and index 1, the first three "off" dots show and only the second "on" dot
    // does; the text then gets 2 and 3.
    for (int i = 0; i < std::ssize(m_pointerOn); ++i) m_pointerOn[i]->SetActive(i < count && i == m_nowChStyleIndex);
    const std::string format = App::MultiLanguageManager::Translate("Style_Position", "CHOICE ({0}/{1})");
    choiceText->SetText(fmt::format(fmt::runtime(format), m_nowChStyleIndex + 1, count));
}

void UICharacterStyleWindow::Browse(int step) {
    SetButtonsUsable(false);
    const auto count = static_cast<int>(m_characterStyles.size());
    // Adding the count keeps the sum from going negative, so that browsing wraps both ways: of
    // three styles, a step of -1 from index 0 gives (0 - 1 + 3) % 3 = 2.
    m_nowChStyleIndex = (m_nowChStyleIndex + step + count) % count;
    ShowNowCharacterStyle(m_characterStyles[m_nowChStyleIndex]);
    ShowPosition();
    // ResetData leaves the left button hidden, so a new offer shows it only from the first step
    // on.
    m_selLeftStyleBtn->SetActive(true);
    m_selRightStyleBtn->SetActive(true);
    // The buttons come back after a fixed time, whether or not the change of style has finished by
    // then.
    Start(UnlockChangeStyleBtn());
}

Routine UICharacterStyleWindow::UnlockChangeStyleBtn() {
    dialogBoxChoice->SetActive(true);
    co_await Seconds(kBrowseLockSeconds);
    SetButtonsUsable(true);
}

void UICharacterStyleWindow::SetButtonsUsable(bool areUsable) const {
    for (const Ref<Button>& button : {buyBtn, m_selLeftStyleBtn, m_selRightStyleBtn}) button->interactable = areUsable;
}

Fire UICharacterStyleWindow::OnClickedChoice() {
    // Locked until the outcome is known, so that a second tap cannot start another purchase. A
    // refusal unlocks them below, and a pick does so through ResetData.
    SetButtonsUsable(false);
    const CharacterStyle style = m_nowCharacterStyle.value();
    const App::SystemController& context = *App::SystemController::instance;
    // Reports every tap on the button, paid or not; PurchaseStyle is reported only once gems were
    // spent.
    EventAnalyticsManager::instance->UseStyle(context.GetReportedBookName(), context.GetChapterID(), style.name,
                                              style.styleNum, style.cost);
    StyleJumperHandler::instance->SaveStyle(style.name, style.styleNum);
    ParticleVfxHandler::instance->DisableParticle(kGlitter);

    const bool isFree = style.cost <= 0 || Preferences::GetInt(ChoiceKey(style)) > 0;
    const bool isTaken = isFree || co_await Purchase(style);
    if (!IsAlive()) co_return;
    if (!isTaken) co_return SetButtonsUsable(true);
    co_await ShowSelectedUI();
    if (IsAlive()) EnterBranch(style);
}

Task<bool> UICharacterStyleWindow::Purchase(CharacterStyle style) {
    // The key, the book and the chapter are read before the first wait, so that the lines after
    // the payment need nothing from a window that may be gone.
    const std::string key = ChoiceKey(style);
    const std::string bookName = App::SystemController::instance->GetReportedBookName();
    const int chapter = App::SystemController::instance->GetChapterID();
    // The count and the payment share the time that the reader is given, and one sign.
    const double until = Account::AccountHandler::PaymentDeadline();
    const Library::WaitingSign sign;
    try {
        // The count itself is not used here. What matters is that a failure ends the purchase
        // before any gems are asked for.
        co_await Account::AccountHandler::Instance()->FetchGems(until);
    } catch (const std::exception& error) {
        Log::Error("The gems for a style could not be counted: {}", error.what());
        // Nothing was spent yet.
        GemPayment::Unsent(this);
        co_return false;
    }
    if (!IsAlive() || !co_await GemPayment::Pay(this, style.cost, key, iappackPopup, until)) co_return false;
    // Recorded without asking whether the window is still alive, since the gems are spent by now
    // and the reader must keep what they paid for. OnClickedChoice does the asking afterwards.
    Preferences::SetInt(key, 1);
    EventAnalyticsManager::instance->PurchaseStyle(bookName, chapter, style.name, style.styleNum, style.cost);
    co_return true;
}

Task<> UICharacterStyleWindow::ShowSelectedUI() {
    m_selLeftStyleBtn->SetActive(false);
    m_selRightStyleBtn->SetActive(false);
    dialogBoxChoice->SetActive(false);
    m_imgFeeling->SetActive(true);
    App::AudioManager::instance->PlayOneShot("adorable");
    const Ref<CharactersHandler> characters = CharactersHandler::Instance();
    co_await characters->LeavesCharacterLeft(characters->playerCharacter);
    co_await RealSeconds(kPauseAfterExit);
    if (IsAlive()) m_imgFeeling->SetActive(false);
}

void UICharacterStyleWindow::EnterBranch(const CharacterStyle& style) {
    const Ref<StoryHandler> story = StoryHandler::Of(*this);
    // This key holds the number of the style picked for a skin tag, whereas ChoiceKey marks one
    // particular style as taken.
    const std::string key = Keys::PickedStyle(story->bookId, style.skinTag);
    Preferences::SetInt(key, style.styleNum);
    Log::Warning("Save Player Hair or Clothes Record For Another Time Assign {} , Style Number : {}", key,
                 style.styleNum);

    std::string_view marker = "@SkinColor";
    if (characterStyle_Type == CharacterStyle_type::CLOTHES) {
        cam_zoom->SetEnabled(false);
        marker = "@Clothes";
    } else if (characterStyle_Type == CharacterStyle_type::HAIR) {
        // The close-up may be left over from a skin colour, and is undone only if it is showing.
        if (cam_zoom->IsInState("ZoomIn")) cam_zoom->SetTrigger("ZoomOut");
        marker = "@Hair";
    }
    std::vector<GemPayment::Offered> offer;
    // The list has to be copied out before ResetData clears it.
    for (const CharacterStyle& offered : m_characterStyles) offer.push_back({ChoiceKey(offered), offered.cost});
    // A free style has not passed through Purchase, so its key is set here; for a paid one this
    // repeats the same value.
    Preferences::SetInt(ChoiceKey(style), 1);
    GemPayment::UndoTheOthers(offer, ChoiceKey(style));
    // ResetData hides the window, and OnHide sets m_plotIndex to 0, so the start of the search is
    // saved first. The style itself outlives the reset, as it is the caller's copy and not an
    // element of the list.
    const int searchStart = m_plotIndex;
    ResetData();
    story->JumpPastMarker(marker, style.name, searchStart);
}

void UICharacterStyleWindow::ResetData() {
    SetButtonsUsable(true);
    m_selLeftStyleBtn->SetActive(false);
    m_selRightStyleBtn->SetActive(true);
    dialogBoxChoice->SetActive(true);
    m_imgFeeling->SetActive(false);
    // An empty list makes HasOffer false, and lets the next style to arrive count as the first and
    // be shown at once.
    m_characterStyles.clear();
    m_nowChStyleIndex = 0;
    m_nowCharacterStyle.reset();
    ShowPosition();
    SetActive(false);
}

std::string UICharacterStyleWindow::ChoiceKey(const CharacterStyle& style) const {
    return Keys::SkinChoice(StoryHandler::Of(*this)->bookId, style.name, style.styleNum);
}

}  // namespace Tandrel::Story
