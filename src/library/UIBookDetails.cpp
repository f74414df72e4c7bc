/*
 * Shows one book at the chapter to be read next and starts that chapter when Play is tapped. Init
 * sets the book and chapter, fills the texts and makes the story list that will open the chapter.
 * Play then passes through connection, login, ticket and story checks, and pays just before the
 * story opens. A paid chapter is marked in the preferences, and both the ticket icon and the
 * payment step go by that mark.
 */
#include "library/UIBookDetails.h"

#include <algorithm>

#include "core/account/AccountHandler.h"
#include "core/account/LaunchLogin.h"
#include "core/app/FirstPlayManager.h"
#include "core/app/HashTagManager.h"
#include "core/app/InternetManager.h"
#include "core/app/LoadingJob.h"
#include "core/app/MultiLanguageManager.h"
#include "core/app/PreferenceKeys.h"
#include "core/app/SystemController.h"
#include "core/content/BookId.h"
#include "core/content/OfflineBook.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Popup.h"
#include "engine/ui/Text.h"
#include "library/Notice.h"
#include "library/PlayerPrefsRecord.h"
#include "library/Toast.h"
#include "library/UIOfflineBookshelf.h"
#include "library/UIStoryList.h"
#include "library/WaitingSign.h"
#include "shop/ads/AdMobManager.h"
#include "shop/store/IAPPackPopup.h"

namespace Tandrel::Library {
namespace {

using Account::AccountHandler;
using App::MultiLanguageManager;
using App::SystemController;

// Used both for the check beforehand and for the payment, which have to agree.
constexpr int kTicketCost = 1;
constexpr float kProgressAfterChecks = 0.25f;
constexpr float kProgressAfterTicket = 0.75f;

// Progress within the chapter counts before its number: chapter 3 reads Resume once begun and
// Continue if not, and an unbegun chapter 1 reads Play Now.
std::string PlayLabel(bool isResumed, int chapter) {
    if (isResumed) return MultiLanguageManager::Translate("BK_BookDetails_PlayBtn_Resume", "Resume");
    if (chapter > 1) return MultiLanguageManager::Translate("BK_BookDetails_PlayBtn_Continue", "Continue");
    return MultiLanguageManager::Translate("BK_BookDetails_PlayBtn_PlayNow", "Play Now");
}

std::string ChapterTitle(int chapter, int chapterCount) {
    // The numbered places let a translation put the count first. In the English text, chapter 2 of
    // 10 gives "Chapter 2 of 10".
    const std::string format = MultiLanguageManager::Translate("BK_BookDetails_ChTitle", "Chapter {0} of {1}");
    return fmt::format(fmt::runtime(format), chapter, chapterCount);
}

}  // namespace

void UIBookDetails::BindFields(Binder& binder) {
    binder.Field("m_chapterTitleText", m_chapterTitleText);
    binder.Field("m_bookTitleText", m_bookTitleText);
    binder.Field("hashTagsText", m_hashTagsText);
    binder.Field("addMyFavourite_Icon", m_favouriteIcon);
    binder.Field("addMyFavourite_doneSprite", m_doneSprite);
    binder.Field("addMyFavourite_notdoneSprite", m_notDoneSprite);
    binder.Field("m_chapterDesc", m_chapterDesc);
    binder.Field("bookText", m_bookText);
    binder.Field("playText", m_playText);
    binder.Field("playTicketIcon", m_playTicketIcon);
    binder.Field("playButton", m_playButton);
    binder.Field("addedToast", m_addedToast);
    binder.Field("removedToast", m_removedToast);
    binder.Field("iappackPopup", m_iappackPopup);
}

void UIBookDetails::ListOperations(Operations& operations) {
    operations.Add("OnClick_AddMyFavouriteList", this, &UIBookDetails::OnClick_AddMyFavouriteList);
    operations.Add("OnClick_RestartBtn", this, &UIBookDetails::OnClick_RestartBtn);
    operations.Add("OnPlayButtonClicked", this, &UIBookDetails::OnPlayButtonClicked);
    operations.Add("OnChapterButtonClicked", this, &UIBookDetails::OnChapterButtonClicked);
}

void UIBookDetails::Init(std::shared_ptr<Content::ChapterList> list, std::string bookId) {
    m_chapterList = std::move(list);
    m_bookId = std::move(bookId);
    m_chapterIndex = ChapterToPlay();
    // Compares the context's book with the new one, so it comes before the calls below that hand
    // over these details and this book.
    CloseOtherBook();
    SystemController::instance->AssignUIBookDetails(this);
    UIStoryList::MakeCurrent(m_bookId, m_chapterIndex, m_maxChapterIndex);

    ShowPlayLabel();
    m_chapterTitleText->SetText(ChapterTitle(m_chapterIndex, m_maxChapterIndex));
    // A built-in book has no description or chapter titles of its own to show there.
    for (const Ref<Object>& block : m_bookText) block->SetActive(!Content::IsBuiltInBook(m_bookId));
    ShowHashtagLine();
    ShowFavouriteIcon();
    // Init can run again on the same details, and the earlier story list has to go before another
    // takes its place.
    ClearUIStoryList();
    m_uIStoryList = UIStoryList::Create(m_bookId, m_chapterIndex);
    ShowDescription();
}

int UIBookDetails::ChapterToPlay() const {
    const std::string key = App::Keys::ChapterIndex(m_bookId);
    if (!Preferences::HasKey(key)) Preferences::SetInt(key, 1);
    // Holds the stored number to the book's chapters: 7 in a book of 5 gives 5, and 0 gives 1. The
    // lower bound is applied last, so even a book with no chapters gives 1.
    return std::max(1, std::min(Preferences::GetInt(key), m_maxChapterIndex));
}

/// The reading context holds one book, so details that stayed open under these would play and restart the wrong one.
void UIBookDetails::CloseOtherBook() const {
    const SystemController& context = *SystemController::instance;
    if (context.uIBookDetails && context.bookID != m_bookId) context.uIBookDetails->GetComponent<Popup>()->Hide();
}

void UIBookDetails::ShowPlayLabel() {
    // Set before the icon is, because NeedsTicket reads it.
    m_isContinueStory = SystemController::instance->GetRecordPlotID(m_chapterIndex) >= 1;
    m_playText->SetText(PlayLabel(m_isContinueStory, m_chapterIndex));
    m_playTicketIcon->SetActive(NeedsTicket());
}

void UIBookDetails::ShowFavouriteIcon() const {
    const bool isFavourite = PlayerPrefsRecord::instance->CheckFavouriteBookIDisStored(m_bookId);
    m_favouriteIcon->SetSprite(isFavourite ? m_doneSprite : m_notDoneSprite);
}

void UIBookDetails::ShowDescription() const {
    // Chapters count from 1 and the lists from 0: chapter 3 is at position 2. A position past the
    // end leaves the description empty, and its text is then hidden.
    const std::size_t position = m_chapterIndex - 1;
    std::string desc;
    if (!Content::IsBuiltInBook(m_bookId)) {
        const auto& chapters = *m_chapterList->documents;
        if (position < chapters.size()) desc = chapters[position]->desc;
    } else if (const auto book = UIOfflineBookshelf::instance->FindBook(m_bookId)) {
        m_bookTitleText->SetText(book->title);
        if (position < book->chapters.size()) desc = book->chapters[position];
    }
    // Asked before the next line moves the text away.
    m_chapterDesc->SetActive(!desc.empty());
    m_chapterDesc->SetText(std::move(desc));
}

void UIBookDetails::ClearUIStoryList() {
    if (m_uIStoryList) m_uIStoryList->Owner().Destroy();
}

void UIBookDetails::AddHashTag(const std::string& hashTagID) const {
    const std::string text = App::HashTagManager::instance->GetHashTag(hashTagID);
    if (text.empty()) return;
    const std::string& earlier = m_hashTagsText->GetText();
    // Tags are added one by one with a divider between them: "Drama" after "Romance" gives
    // "Romance  |  Drama".
    m_hashTagsText->SetText(earlier.empty() ? text : earlier + "  |  " + text);
    ShowHashtagLine();
}

/// A book with no hashtag in the reader's language leaves no gap under its title.
void UIBookDetails::ShowHashtagLine() const {
    m_hashTagsText->SetActive(!m_hashTagsText->GetText().empty());
}

void UIBookDetails::ResetUIData(int) {
    // Init takes both by value, so it works on copies and can safely assign them back to the same
    // members. The stored chapter is read afresh on the way.
    Init(m_chapterList, m_bookId);
}

void UIBookDetails::OnClick_AddMyFavouriteList() {
    App::InternetManager::instance->CheckInternetConnection(false);
    // Read before the change, since it decides both whether to add or remove and which toast
    // appears.
    const bool wasFavourite = PlayerPrefsRecord::instance->CheckFavouriteBookIDisStored(m_bookId);
    PlayerPrefsRecord::instance->SetNewPlayerFavourite(m_bookId, wasFavourite);
    ShowFavouriteIcon();
    (wasFavourite ? m_removedToast : m_addedToast)->Show();
}

void UIBookDetails::OnClick_RestartBtn() const {
    Popup::Get("UIPopupRestartBook")->Show();
}

void UIBookDetails::TestSkipToChapter(int num) const {
    // Only the stored number changes. The page follows at the next Init, where ChapterToPlay also
    // limits it to the book's range.
    Preferences::SetInt(App::Keys::ChapterIndex(m_bookId), num);
}

// Play stays locked from the tap until an attempt fails, so a second tap cannot start or pay for
// the chapter twice. Once the story has been opened it remains locked.
Fire UIBookDetails::OnPlayButtonClicked() {
    m_playButton->interactable = false;
    // Taken at the tap, so the time spent on login and on waiting for the story counts against the
    // payment's deadline.
    const double ticketDeadline = AccountHandler::PaymentDeadline();
    // The no-internet pop-up's retry loads the home screen again, without these details.
    if (!App::InternetManager::instance->CheckInternetConnection(false)) co_return;

    bool hasStarted = false;
    // Runs at each exit below, so a failed check needs no unlocking of its own.
    const Finally release([&] {
        if (m_playButton) m_playButton->interactable = !hasStarted;
    });
    Account::LaunchLogin::Run();
    App::FirstPlayManager::SetNotFirstPlay();
    const App::LoadingJob job;
    job.Report(kProgressAfterChecks);

    // Asked once, so that the ticket check and the payment go by the same answer.
    const bool needsTicket = NeedsTicket();
    if (needsTicket && !co_await CheckTickets()) co_return;
    // The story has to be there before the ticket is spent, or the reader could pay for a chapter
    // that cannot open.
    if (!co_await AwaitStory()) co_return;
    if (needsTicket) {
        if (!co_await SpendTicket(ticketDeadline)) co_return;
        job.Report(kProgressAfterTicket);
    }
    Ads::AdMobManager::instance->PreloadInterstitialAds();
    m_uIStoryList->OnClick(nullptr);
    hasStarted = true;
}

std::string UIBookDetails::TicketKey() const {
    return App::Keys::PaidChapter(m_bookId, m_chapterIndex);
}

bool UIBookDetails::NeedsTicket() const {
    // A chapter is free once it has been begun or paid for. Someone who paid for chapter 3 but
    // left before making progress does not pay again.
    return !m_isContinueStory && !Preferences::HasKey(TicketKey());
}

/// The reader learns why the chapter does not start before being offered a pack, which comes once the message is closed
/// in either way, also when "Get now" has closed these details.
void UIBookDetails::OfferTickets() const {
    const Ref<Popup> message = Popup::Get("UIPopupNotEnoughTicket");
    // The handler holds its own references to the message and the offer, so it does not depend on
    // these details still being there.
    message->onHidden.Add(message.Get(), [message, offer = m_iappackPopup] {
        // Taken off at the first closing, so one message leads to one offer.
        message->onHidden.Remove(message.Get());
        Store::IAPPackPopup::Offer(offer, true);
    });
    message->Show();
}

void UIBookDetails::ShowLoginFailed(const std::string& provider) {
    const Ref<Popup> panel = Popup::Get("UIPopupLoginFailed");
    // Any provider other than "fb" gets the Google text.
    panel->Owner().Find("facebookText")->SetActive(provider == "fb");
    panel->Owner().Find("googleText")->SetActive(provider != "fb");
    panel->Owner().Find("playAsGuestBtn")->GetComponent<Button>()->onClick.Add(this, &UIBookDetails::PlayAsGuest);
    panel->Show();
}

Fire UIBookDetails::PlayAsGuest() {
    // A tap on Play meanwhile would start the chapter a second time once the guest is in.
    const Ref<Button> play = m_playButton;
    play->interactable = false;
    {
        // The block ends the waiting sign together with the wait, before a notice can come up.
        const WaitingSign sign(nullptr, WaitingSign::kSignInText);
        co_await Account::LaunchLogin::AsGuestForFailedProvider();
    }
    const bool isLoggedIn = AccountHandler::Instance()->user != nullptr;
    if (!isLoggedIn) ShowNotice("BK_Notice_NoPlayer");
    if (!play) co_return;
    play->interactable = true;
    // Starts again from the top, so the guest passes through the same connection, ticket and story
    // checks.
    if (isLoggedIn) OnPlayButtonClicked();
}

// Only looks at the wallet; SpendTicket does the paying. True means that the attempt may go on,
// and on false the reader has already been shown why.
Task<bool> UIBookDetails::CheckTickets() {
    const Ref<AccountHandler> account = AccountHandler::Instance();
    // The login started by Play may still be under way, and until it has settled a missing user
    // says nothing.
    co_await Account::LaunchLogin::Settled();
    if (!account->user) {
        const std::string provider = account->FailedProvider();
        // With a named provider the reader is offered play as a guest; without one there is only
        // the notice.
        provider.empty() ? ShowNotice("BK_Notice_NoPlayer") : ShowLoginFailed(provider);
        co_return false;
    }
    // The player's last ticket may have gone on this very chapter.
    if (account->user->tickets >= kTicketCost || AccountHandler::IsPaymentInDoubt(TicketKey())) co_return true;
    OfferTickets();
    co_return false;
}

Task<bool> UIBookDetails::AwaitStory() {
    if (co_await m_uIStoryList->HasStory()) co_return true;
    ShowNotice("BK_Notice_NoStory");
    co_return false;
}

// True only when the payment was made. Each of the other answers leads to its own message and
// leaves the chapter unmarked.
Task<bool> UIBookDetails::SpendTicket(double until) {
    Log::Info("Use Ticket To Play Story");
    AccountHandler::Answer answer = AccountHandler::Answer::Unheard;
    {
        const WaitingSign sign;
        answer = co_await AccountHandler::Instance()->TryPayTickets(kTicketCost, TicketKey(), until);
    }
    if (answer == AccountHandler::Answer::Made) {
        // From here on NeedsTicket is false for this chapter, so a later attempt does not pay
        // again.
        Preferences::SetInt(TicketKey(), 1);
        co_return true;
    }
    // Only the server's own word says that the wallet holds too few: what the game saw of it may be old.
    if (answer == AccountHandler::Answer::Refused) OfferTickets();
    if (answer == AccountHandler::Answer::Unheard) ShowNotice("BK_Notice_TicketUnheard");
    if (answer == AccountHandler::Answer::Unsent) ShowNotice("Wallet_Notice_Unsent");
    co_return false;
}

}  // namespace Tandrel::Library
