/*
 * Runs the first-play offer and takes the surplus from a new guest's wallet. The presence of
 * `kIsFirstPlay` in the preferences, not its value, marks the first run as over. `OnCreate` reads
 * it, listens for logins and repeats, and starts the work; `CutSurplus` lets one cut run at a time
 * through `m_cut`, and `Cut` does the paying or settling. Keys made from the player's id tell each
 * player's cut apart.
 */
#include "core/app/FirstPlayManager.h"

#include "core/account/AccountHandler.h"
#include "core/app/MultiLanguageManager.h"
#include "core/app/PreferenceKeys.h"
#include "core/content/OfflineBook.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Binder.h"
#include "engine/ui/Button.h"

namespace Tandrel::App {
namespace {

/// What the server gives a new guest beyond the amounts that the game starts with.
constexpr int kSurplusGems = 920;
constexpr int kSurplusTickets = 994;

void StoreIfMissing(std::string_view key, int value) {
    // A stored value is never overwritten, so the callers may repeat their calls freely.
    if (!Preferences::HasKey(key)) Preferences::SetInt(key, value);
}

}  // namespace

void FirstPlayManager::SetNotFirstPlay() {
    StoreIfMissing(Keys::kIsFirstPlay, 1);
    StoreIfMissing(Keys::kFinishChapter1Once, 0);
    // The preferences are written even when no manager exists yet; its `OnCreate` will then find
    // the key.
    if (instance) instance->m_firstPlayUI->SetActive(false);
}

void FirstPlayManager::BindFields(Binder& binder) {
    binder.Field("m_firstPlayUI", m_firstPlayUI);
    binder.Field("m_offlineBookBtn1", m_offlineBookBtn1);
    binder.Field("m_offlineBookBtn2", m_offlineBookBtn2);
    binder.Field("m_offlineBookBtn3", m_offlineBookBtn3);
    binder.Field("offlineBook", offlineBook);
    if (!offlineBook) binder.FailField("offlineBook", "the first built-in book must be named");
}

void FirstPlayManager::ListOperations(Operations& operations) {
    operations.Add("OnClick_DisableOfflineBookBtn", this, &FirstPlayManager::OnClick_DisableOfflineBookBtn);
}

void FirstPlayManager::OnCreate() {
    if (!ClaimInstance("FirstPlayManager already exists, destroy object")) return;
    m_firstPlayUI->SetActive(false);
    isFirstPlay = !Preferences::HasKey(Keys::kIsFirstPlay);
    // This must be set before the handlers below and the first `CutSurplus`, which uses it up.
    m_isCutDue = isFirstPlay;
    const auto account = Account::AccountHandler::Instance();
    account->onAnyLogin.Add(this, [this] { CutSurplus(); });
    // A cut that went unheard is repeated at each try of the schedule, before the player's next payment is sent. One
    // that is on its way answers for itself, and may be waiting for the repeats.
    account->onHeardAgain.Add(this, [this, account] {
        if (!m_cut || m_cut->IsDone()) account->HoldPaymentsUntil(CutSurplus(account->RepeatDeadline()));
    });
    if (isFirstPlay) {
        PrepareFirstRun();
    } else {
        // Outside a first run a missing value is derived: 1 if a chapter index is stored for the
        // built-in book, otherwise 0.
        StoreIfMissing(Keys::kFinishChapter1Once, Preferences::HasKey(Keys::ChapterIndex(offlineBook->_id)));
    }
    // Covers a player who is logged in already. With no user yet this does nothing, and the login
    // handler calls again.
    CutSurplus();
}

Fire FirstPlayManager::PrepareFirstRun() {
    const auto account = Account::AccountHandler::Instance();
    co_await Until([account] { return account->user != nullptr; });
    co_await CutSurplus();

    // After a slow login the player may be reading already.
    const bool isEnglish = MultiLanguageManager::instance && MultiLanguageManager::CurrentLanguage() == kEnglish;
    m_firstPlayUI->SetActive(isEnglish && !Preferences::HasKey(Keys::kIsFirstPlay));
    // The first key stands for the whole group: once it is stored, the music and sound settings
    // are left alone.
    if (Preferences::HasKey(Keys::kSoundSettingAwake)) co_return;
    for (const auto key : {Keys::kSoundSettingAwake, Keys::kEnableMusic, Keys::kEnableSound}) StoreIfMissing(key, 1);
}

Task<> FirstPlayManager::CutSurplus(double until) {
    const auto account = Account::AccountHandler::Instance();
    // A new cut needs a logged-in user and no cut still running. `std::exchange` clears the due
    // flag as it passes it on, so one cut at most is whole; each later one only settles.
    if ((!m_cut || m_cut->IsDone()) && account->user) {
        m_cut = Cut(account->user->_id, std::exchange(m_isCutDue, false), until);
    }
    // Callers that arrive during a cut wait for the same task.
    if (m_cut) co_await *m_cut;
}

// The id is taken by value because the coroutine keeps using it after its caller has moved on,
// when another user may be logged in.
Task<> FirstPlayManager::Cut(std::string playerId, bool isWhole, double until) {
    const auto account = Account::AccountHandler::Instance();
    const std::string gems = Keys::FirstRunCut("gems", playerId);
    const std::string tickets = Keys::FirstRunCut("tickets", playerId);
    if (isWhole) {
        // Both payments are requested before either is awaited. Gems and tickets have separate
        // keys, so one can be settled without the other.
        const Task<bool> gemsCut = account->PayGems(kSurplusGems, gems);
        const Task<bool> ticketsCut = account->PayTickets(kSurplusTickets, tickets);
        co_await gemsCut;
        co_await ticketsCut;
        co_return;
    }
    // Only a cut in doubt is repeated, under its own key.
    const auto gemsCut = account->SettleGems(kSurplusGems, gems, until);
    const auto ticketsCut = account->SettleTickets(kSurplusTickets, tickets, until);
    co_await gemsCut;
    co_await ticketsCut;
}

void FirstPlayManager::OnClick_DisableOfflineBookBtn() {
    StoreIfMissing(Keys::kIsFirstPlay, 1);
    // The buttons are optional and may be null, unlike the panel hidden below.
    for (const auto& button : {m_offlineBookBtn1, m_offlineBookBtn2, m_offlineBookBtn3}) {
        if (button) button->interactable = false;
    }
    m_firstPlayUI->SetActive(false);
}

}  // namespace Tandrel::App
