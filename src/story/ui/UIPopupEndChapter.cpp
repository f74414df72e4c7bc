/*
 * Announces the end of a chapter or of the whole book and leads on from there. AssignPopupText
 * chooses the wording and leaves a flag for the home screen in the shared SystemController; the
 * button then hides the pop-up, reports the completion and picks the way out. Both steps read the
 * chapter from that controller, so it must still hold the finished one when the button is pressed.
 */
#include "story/ui/UIPopupEndChapter.h"

#include "core/app/MultiLanguageManager.h"
#include "core/app/SystemController.h"
#include "engine/runtime/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shop/ads/AdMobManager.h"
#include "shop/analytics/Adjust_Manager.h"
#include "shop/analytics/EventAnalyticsManager.h"
#include "shop/analytics/FacebookAnalyticsManager.h"
#include "shop/store/ChapterExit.h"

namespace Tandrel::Story {
namespace {

using App::MultiLanguageManager;
using App::SystemController;

/// The stem of the three translation keys, and the texts for want of a translation table.
struct Wording {
    std::string_view keyStem;
    std::string_view title;
    std::string_view desc;
    std::string_view button;
};

constexpr Wording kChapterComplete{"Gameplay_CompleteChapter", "Chapter Completed",
                                   "Congratulations!\nLet's continue to the next chapter.", "Next Chapter"};
constexpr Wording kBookComplete{"Gameplay_CompleteBook", "Book Completed",
                                "We hope you enjoyed!\nReady to find your next romance?", "Home"};

void ReportCompletion() {
    const int chapter = SystemController::instance->GetChapterID();
    const std::string book = SystemController::instance->GetReportedBookName();
    Analytics::EventAnalyticsManager::instance->CompleteBookChapter(book, chapter);
    Analytics::FacebookAnalyticsManager::instance->CompleteBookChapter(book, chapter);
    Analytics::Adjust_Manager::instance->EngagedUser();
    Analytics::FacebookAnalyticsManager::instance->EngagedUser();
}

}  // namespace

void UIPopupEndChapter::BindFields(Binder& binder) {
    binder.Field("continueBtn", continueBtn);
    binder.Field("titleText", titleText);
    binder.Field("descText", descText);
    binder.Field("btnText", btnText);
}

void UIPopupEndChapter::OnFirstFrame() {
    continueBtn->onClick.Add(this, &UIPopupEndChapter::OnClick_ContinueButton);
}

void UIPopupEndChapter::AssignPopupText() const {
    SystemController& context = *SystemController::instance;
    // In a book of 5 chapters, chapter 4 gets the chapter's wording and chapter 5 the book's.
    const bool hasNextChapter = context.GetChapterID() < context.maxhapterID;
    const Wording& wording = hasNextChapter ? kChapterComplete : kBookComplete;
    const std::string stem(wording.keyStem);
    // Gives for example Gameplay_CompleteBook_Title. The content test finds such keys by reading
    // the source text, so stem and suffix have to stay literals that it can pair.
    titleText->SetText(MultiLanguageManager::Translate(stem + "_Title", wording.title));
    descText->SetText(MultiLanguageManager::Translate(stem + "_Desc", wording.desc));
    btnText->SetText(MultiLanguageManager::Translate(stem + "_Btn", wording.button));
    // Written in both cases, so finishing a book also clears what an earlier chapter left here.
    context.ShowBackHomeBookDetails = hasNextChapter;
}

void UIPopupEndChapter::OnClick_ContinueButton() {
    SetActive(false);
    ReportCompletion();
    // The report comes before this, so it is made on either way out. On true neither the
    // advertisement nor ReturnHome runs here.
    if (Store::ChapterExit::OfferRatingOnce()) return;
    Ads::AdMobManager::instance->PlayInterstitialAD(Ads::AdMobManager::kChapterEndPlacement);
    Store::ChapterExit::ReturnHome();
}

}  // namespace Tandrel::Story
