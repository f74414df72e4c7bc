#include "core/account/AccountHandler.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "core/account/FbLogin.h"
#include "core/account/GgLogin.h"
#include "core/account/GuestLogin.h"
#include "core/account/ReplacedIdentities.h"
#include "core/api/ApiHandler.h"
#include "core/app/PreferenceKeys.h"
#include "engine/io/Application.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Strings.h"
#include "engine/runtime/Wait.h"

namespace Tandrel::Account {

using Api::ApiHandler;

const AccountHandler::Currency AccountHandler::kGems{"gems", &User::gems, &AccountHandler::onGemsUpdated};
const AccountHandler::Currency AccountHandler::kTickets{"tickets", &User::tickets, &AccountHandler::onTicketsUpdated};
const AccountHandler::Currency AccountHandler::kCoins{"coins", &User::coins, &AccountHandler::onCoinUpdated};

namespace {

/// The providers that this build can sign in through.
bool SignsInHere(const std::string& platform) {
    return platform == "fb" || platform == "google";
}

/// The ones that our server named for the stored player, the last named first.
std::vector<std::string> ProvidersOfStored() {
    std::vector<std::string> providers;
    for (const std::string& platform : StoredIdentity::Platforms()) {
        if (SignsInHere(platform)) providers.insert(providers.begin(), platform);
    }
    return providers;
}

}  // namespace

Task<bool> AccountHandler::ExpressLogin() {
    const double deadline = Clock::RealTime() + kLoginSeconds;
    m_failedSignIn.reset();
    const std::string id = StoredIdentity::Id();
    if (id.empty()) co_return false;
    // A token that cannot be read for now throws, and keeps the player for the next try.
    const std::string token = StoredIdentity::Token();
    if (token.empty()) co_return co_await LogInInPlaceOf(id, "its token cannot be read");

    const auto heard = std::make_shared<ApiHandler::Heard>();
    std::shared_ptr<User> reply;
    std::exception_ptr error;
    try {
        reply = co_await ApiHandler::Configured()
                    .AddHeader("Authorization", "Bearer " + token)
                    .Hear(heard)
                    .Until(deadline)
                    .GetOneById<User>("users", id);
    } catch (...) {
        error = std::current_exception();
    }
    user = nullptr;
    // Silence, a failure, a reply cut off or anybody else's answer says nothing of the identity, which is kept.
    if (ApiHandler::IsOurRefusal(*heard, ApiHandler::kPlayerRefusalStatus, ApiHandler::kRefusedPlayer)) {
        co_return co_await LogInInPlaceOf(id, "the server refused it");
    }
    if (error) std::rethrow_exception(error);
    if (!reply) throw std::runtime_error("The express login got no reply");
    if (reply->_id != id || reply->accessToken.empty()) {
        throw std::runtime_error(fmt::format("The express login of {} got a reply that is not that player", id));
    }
    user = reply;
    if (token != user->accessToken && !co_await Login(user->platform, id, deadline - Clock::RealTime())) {
        co_return false;
    }

    const std::string platform = ToLower(user->platform);
    StoredIdentity::StorePlatform(platform);
    HoldLoginMethod(platform);
    Log::Guarded(onAnyLogin);
    if (platform == "fb") co_await m_loginStrategy->Initialize();
    co_return true;
}

Task<bool> AccountHandler::LogInInPlaceOf(std::string id, std::string why) {
    // It was held for the player who is replaced.
    m_loginStrategy = nullptr;
    for (const std::string& platform : ProvidersOfStored()) {
        Log::Warning("The stored player {} cannot log in, since {}, so the player signs in through {} again", id, why,
                     platform);
        switch (co_await LogIn(platform, id, kLoginSeconds, {})) {
            case LoginOutcome::LoggedIn: co_return true;
            case LoginOutcome::SignInFailed:
                // Nor on a provider's silence, which is no answer of the player's: it waits for the player's choice.
                Log::Warning("The stored player {} is kept, since the sign-in through {} failed", id, platform);
                m_failedSignIn = FailedSignIn{platform, why};
                co_return false;
            case LoginOutcome::Unheard:
                // Nothing is replaced on anything but our server's word.
                co_return false;
            case LoginOutcome::Declined:
            case LoginOutcome::Refused: break;
        }
    }
    Log::Warning("The stored player {} cannot log in, since {}, so a new guest logs in in that player's place", id,
                 why);
    co_return co_await LogIn("guest", std::nullopt, kLoginSeconds, why) == LoginOutcome::LoggedIn;
}

Task<bool> AccountHandler::Login(std::string platform, std::optional<std::string> id, double seconds) {
    co_return co_await LogIn(ToLower(platform), std::move(id), seconds, {}) == LoginOutcome::LoggedIn;
}

Task<AccountHandler::LoginOutcome> AccountHandler::LogIn(std::string platform, std::optional<std::string> id,
                                                         double seconds, std::string replacing) {
    m_failedSignIn.reset();
    HoldLoginMethod(platform);
    if (!m_loginStrategy) throw std::runtime_error("There is no login method for the platform " + platform);

    const std::shared_ptr<LoginStrategy> method = m_loginStrategy;
    const std::shared_ptr<User> loggedIn = co_await method->Login(id, seconds);
    if (!loggedIn) {
        Log::Error("Login User False !!!");
        user = nullptr;
        m_loginStrategy = nullptr;
        co_return method->LastOutcome();
    }
    const std::string loggedInPlatform = ToLower(loggedIn->platform);
    if (replacing.empty()) {
        StoredIdentity::Store(loggedIn->_id, loggedIn->accessToken, loggedInPlatform);
    } else {
        StoreInPlaceOfStored(*loggedIn, replacing);
    }
    user = loggedIn;
    Log::Guarded([&] { onLoggedIn(*loggedIn); });
    Log::Guarded(onAnyLogin);
    co_return LoginOutcome::LoggedIn;
}

void AccountHandler::StoreInPlaceOfStored(const User& guest, const std::string& why) {
    const std::vector<std::string> doubtsSetAside = ReplacedIdentities::SetAside(guest._id, why);
    StoredIdentity::Store(guest._id, guest.accessToken, ToLower(guest.platform), [&] {
        for (const std::string& key : doubtsSetAside) Preferences::DeleteKey(key);
        // The server starts every new player with more than a new phone's guest, and the first run takes it down.
        for (const std::string_view currency : {kGems.resource, kTickets.resource}) {
            const std::string cut = App::Keys::PaymentInDoubt(App::Keys::FirstRunCut(currency, guest._id));
            Preferences::SetString(cut, ApiHandler::NewIdempotencyKey());
        }
        // The guest has linked nothing, so the settings and the shop show none of the replaced player's links.
        for (const std::string_view link :
             {App::Keys::kLoginFacebook, App::Keys::kLoginGoogle, App::Keys::kLoginApple, App::Keys::kIsRegister}) {
            Preferences::SetInt(link, 0);
        }
    });
}

Task<bool> AccountHandler::LoginAsNewGuestInPlaceOfStored(std::string why) {
    if (StoredIdentity::Id().empty()) co_return co_await Login("guest", std::nullopt, kLoginSeconds);
    co_return co_await LogIn("guest", std::nullopt, kLoginSeconds, why) == LoginOutcome::LoggedIn;
}

Task<bool> AccountHandler::LoginAsGuestForFailedProvider() {
    if (!m_failedSignIn) co_return false;
    const FailedSignIn failed = *std::exchange(m_failedSignIn, std::nullopt);
    Log::Warning(
        "The stored player {} cannot log in, since {}, and plays as a new guest rather than sign in through {}",
        StoredIdentity::Id(), failed.why, failed.platform);
    co_return co_await LogIn("guest", std::nullopt, kLoginSeconds, failed.why) == LoginOutcome::LoggedIn;
}

bool AccountHandler::Logout() {
    if (!m_loginStrategy || !m_loginStrategy->IsInitialized()) return false;
    StoredIdentity::Delete();
    user = nullptr;
    return std::exchange(m_loginStrategy, nullptr)->Logout();
}

double AccountHandler::PaymentDeadline() {
    return Clock::RealTime() + kPaymentSeconds;
}

Task<> AccountHandler::FetchGems(double until) {
    return Fetch(kGems, until);
}

Task<> AccountHandler::FetchTickets(double until) {
    return Fetch(kTickets, until);
}

Task<> AccountHandler::FetchCoins(double until) {
    return Fetch(kCoins, until);
}

Task<> AccountHandler::TryFetchWallet() {
    try {
        for (const Currency& currency : {kGems, kTickets, kCoins}) co_await Fetch(currency, kNoDeadline);
    } catch (const std::exception&) {
        // The wallet is heard of again with its next change.
    }
}

Task<bool> AccountHandler::ModifyGems(int amount, std::string idempotencyKey) {
    return IsMade(Modify(kGems, amount, std::move(idempotencyKey), kNoDeadline, {}));
}

Task<bool> AccountHandler::ModifyTickets(int amount, std::string idempotencyKey) {
    return IsMade(Modify(kTickets, amount, std::move(idempotencyKey), kNoDeadline, {}));
}

Task<bool> AccountHandler::ModifyCoins(int amount, std::string idempotencyKey) {
    return IsMade(Modify(kCoins, amount, std::move(idempotencyKey), kNoDeadline, {}));
}

Task<bool> AccountHandler::IsMade(Task<Answer> answer) {
    co_return co_await answer == Answer::Made;
}

void AccountHandler::HoldLoginMethod(const std::string& platform) {
    if (m_loginStrategy) return;
    if (platform == "guest") m_loginStrategy = std::make_shared<GuestLogin>();
    if (platform == "fb") m_loginStrategy = std::make_shared<FbLogin>();
    if (platform == "google") m_loginStrategy = std::make_shared<GgLogin>();
}

Task<> AccountHandler::Fetch(Currency currency, double until) {
    const std::string id = LoggedInId();
    const int changesBefore = m_changeCounts[currency.resource];
    const auto reply = co_await ApiHandler::Configured().Until(until).GetOne<WalletAmount>(
        fmt::format("users/{}/{}", id, currency.resource));
    if (!reply) throw std::runtime_error(fmt::format("The fetch of the {} got no reply", currency.resource));
    // A change that was confirmed meanwhile may have reached the server after this fetch did.
    const bool isOvertaken = user && m_changeCounts[currency.resource] != changesBefore;
    SetBalance(id, currency, isOvertaken ? (*user).*currency.balance : reply->amount, true);
    if (m_unheard && m_unheard->userId == id && !isOvertaken) m_unheard->currencies.erase(currency.resource);
}

Task<AccountHandler::Answer> AccountHandler::Modify(Currency currency, int amount, std::string idempotencyKey,
                                                    double until, std::string userId) {
    const std::string id = userId.empty() ? LoggedInId() : userId;
    if (!IsLoggedIn(id)) co_return Answer::Unsent;
    // No balance covers this spend, and its size is not a 32-bit number.
    if (amount == std::numeric_limits<int>::min()) co_return Answer::Refused;

    ApiHandler api = ApiHandler::Configured();
    if (!idempotencyKey.empty()) api.AddHeader(ApiHandler::kIdempotencyKey, idempotencyKey);
    const auto heard = std::make_shared<ApiHandler::Heard>();
    const auto path = fmt::format("users/{}/{}?action={}", id, currency.resource, amount > 0 ? "add" : "spend");
    ++m_changesOnTheirWay[currency.resource].count;
    const auto reply = co_await api.Hear(heard).Until(until).Post(path, WalletAmount{std::abs(amount)});
    Overlap& landed = m_changesOnTheirWay[currency.resource];
    const bool isLast = --landed.count == 0;
    if (reply) {
        SetBalance(id, currency, reply->amount, false);
        // Replies to changes that were on their way together may come in any order, so the last one's balance may be
        // older than another's.
        if (!isLast) landed.wasOverlapped = true;
    }
    if (isLast && std::exchange(landed.wasOverlapped, false)) {
        try {
            co_await Fetch(currency, until);
        } catch (const std::exception&) {
            // The next change or fetch tells the balance.
        }
    }
    const bool isRefused =
        !reply && ApiHandler::IsOurRefusal(*heard, ApiHandler::kBalanceRefusalStatus, ApiHandler::kRefusedBalance);
    if (!reply && !isRefused) {
        NoteUnheard(id, currency.resource, true);
        co_return Answer::Unheard;
    }
    co_return reply ? Answer::Made : Answer::Refused;
}

bool AccountHandler::IsPaymentInDoubt(const std::string& purpose) {
    return Preferences::HasKey(App::Keys::PaymentInDoubt(purpose));
}

void AccountHandler::EndDoubt(const std::string& purpose) {
    Preferences::DeleteKey(App::Keys::PaymentInDoubt(purpose));
}

Task<AccountHandler::Answer> AccountHandler::Change(Currency currency, int amount, std::string purpose, double until,
                                                    DoubtEnd end) {
    // However the player came to ask for it again, it is one thing, paid once.
    if (const auto first = m_paymentsOnTheirWay.find(purpose); first != m_paymentsOnTheirWay.end()) {
        const Task<Answer> answer = first->second;
        co_return co_await answer;
    }
    // The change is of the player who asked for it, whoever is logged in by the time it would be sent.
    const std::string userId = user ? user->_id : "";
    co_return co_await OnItsWay(purpose, ChangeOnce(currency, amount, purpose, until, userId, end));
}

Task<std::optional<AccountHandler::Answer>> AccountHandler::Settle(Currency currency, int amount, std::string purpose,
                                                                   double until, DoubtEnd end) {
    // A tap or another settle may have ended it, or sent it, since it was listed; a new key would charge it again.
    if (IsPaymentOnItsWay(purpose) || !IsPaymentInDoubt(purpose)) co_return std::nullopt;
    co_return co_await OnItsWay(purpose, SendStored(currency, amount, purpose, until, true, LoggedInId(), end));
}

Task<AccountHandler::Answer> AccountHandler::OnItsWay(std::string purpose, Task<Answer> change) {
    if (change.IsDone()) co_return co_await change;
    m_paymentsOnTheirWay.emplace(purpose, change);
    const Finally settle([&] { m_paymentsOnTheirWay.erase(purpose); });
    co_return co_await change;
}

Task<AccountHandler::Answer> AccountHandler::ChangeOnce(Currency currency, int amount, std::string purpose,
                                                        double until, std::string userId, DoubtEnd end) {
    const std::string record = App::Keys::PaymentInDoubt(purpose);
    // When nothing of this tap is sent, a change sent before for the same purpose may still have been made.
    bool mayBeMade = IsPaymentInDoubt(purpose);
    // A repeat is answered with the balance of its first arrival, which must not come after this one's.
    if (!co_await AfterRepeats(until, userId)) co_return mayBeMade ? Answer::Unheard : Answer::Unsent;
    bool isRepeat = IsPaymentInDoubt(purpose);
    while (true) {
        // Even a spend beyond the balance that the game last saw: the server may hold more by now. Its key is on the
        // disk before it is sent, or it is not sent, and nothing is sent past its deadline or without a player.
        const auto storeKey = [&] { Preferences::SetString(record, ApiHandler::NewIdempotencyKey()); };
        if (!IsLoggedIn(userId)) {
            Log::Warning("A payment for {} was not sent, since its player is not logged in", purpose);
            co_return mayBeMade ? Answer::Unheard : Answer::Unsent;
        }
        const bool isSendable = Clock::RealTime() < until;
        if (!isSendable || (!isRepeat && !Preferences::SaveChecked(storeKey))) {
            co_return mayBeMade ? Answer::Unheard : Answer::Unsent;
        }
        const Answer answer = co_await SendStored(currency, amount, purpose, until, isRepeat, userId, end);
        // Our server keeps its first answer to a key, a refusal too, and a refusal means that nothing was made. So
        // what the player asks for now, the balance having changed meanwhile perhaps, goes once more under a new key.
        if (answer != Answer::Refused || !isRepeat) co_return answer;
        isRepeat = false;
        mayBeMade = false;
    }
}

Task<AccountHandler::Answer> AccountHandler::SendStored(Currency currency, int amount, std::string purpose,
                                                        double until, bool isRepeat, std::string userId, DoubtEnd end) {
    const std::string record = App::Keys::PaymentInDoubt(purpose);
    const Answer answer = co_await Modify(currency, amount, Preferences::GetString(record), until, std::move(userId));
    if (answer == Answer::Unheard || answer == Answer::Unsent) co_return answer;
    // Our server's answer to a key is final, so the doubt ends with it, unless what the change was for must reach the
    // disk first: a frame's save could write the end of the doubt without it.
    if (answer == Answer::Refused || end == DoubtEnd::WithAnswer) EndDoubt(purpose);
    // A repeat is answered with the balance of its first arrival.
    if (answer == Answer::Made && isRepeat) TryFetchWallet();
    co_return answer;
}

void AccountHandler::HoldPaymentsUntil(Task<> repeat) {
    std::erase_if(m_repeats, [](const HeldRepeat& held) { return held.repeat.IsDone(); });
    if (!repeat.IsDone()) m_repeats.push_back({user ? user->_id : "", std::move(repeat)});
}

bool AccountHandler::IsRepeating(const std::string& userId) {
    std::erase_if(m_repeats, [](const HeldRepeat& held) { return held.repeat.IsDone(); });
    return std::ranges::any_of(m_repeats, [&](const HeldRepeat& held) { return held.userId == userId; });
}

Task<bool> AccountHandler::AfterRepeats(double until, std::string userId) {
    if (IsRepeating(userId)) {
        co_await Until([&] { return !IsRepeating(userId) || Clock::RealTime() >= until; });
    }
    co_return !IsRepeating(userId);
}

void AccountHandler::ChangeWentUnheard(const std::string& userId, std::string_view resource) {
    NoteUnheard(userId, resource, true);
}

void AccountHandler::NoteUnheard(const std::string& userId, std::string_view resource, bool isRepeatDue) {
    if (!m_unheard || m_unheard->userId != userId) m_unheard = Unheard{userId};
    m_unheard->currencies.emplace(resource);
    m_unheard->isRepeatDue = m_unheard->isRepeatDue || isRepeatDue;
    // What went unheard while that player's doubts were tried again waits for the next gap; anything else is a new
    // doubt, which is tried again soon.
    if (m_tryingFor == userId) return;
    m_tryGap = kFirstRepeatGap;
    m_tryDue = Clock::RealTime() + kFirstRepeatGap;
    if (m_isScheduled) return;
    m_answersSeen = ApiHandler::OurAnswers();
    RepeatWhileUnheard();
}

Fire AccountHandler::RepeatWhileUnheard() {
    m_isScheduled = true;
    const Finally unscheduled([this] { m_isScheduled = false; });
    while (m_unheard) {
        bool wasAway = false;
        co_await Until([&] { return IsTryDue(wasAway); });
        if (!m_unheard) break;
        co_await TryAgain(m_unheard->userId);
        m_answersSeen = ApiHandler::OurAnswers();
        m_tryGap = std::min(2 * m_tryGap, kLongestRepeatGap);
        m_tryDue = Clock::RealTime() + m_tryGap;
    }
}

bool AccountHandler::IsTryDue(bool& wasAway) const {
    if (!m_unheard) return true;
    if (!Application::IsInForeground()) {
        wasAway = true;
        return false;
    }
    if (!IsLoggedIn(m_unheard->userId)) return false;
    return wasAway || Clock::RealTime() >= m_tryDue || ApiHandler::OurAnswers() != m_answersSeen;
}

Task<> AccountHandler::TryAgain(std::string userId) {
    // What goes unheard from here on is left for the next try.
    const Unheard unheard = *std::exchange(m_unheard, std::nullopt);
    const double deadline = Clock::RealTime() + kRepeatSeconds;
    m_tryDeadline = deadline;
    m_tryingFor = userId;
    const Finally ended([this] {
        m_tryDeadline = kNoDeadline;
        m_tryingFor.clear();
    });
    Log::Info("Trying again what went unheard of {}", userId);
    if (unheard.isRepeatDue) Log::Guarded(onHeardAgain);
    co_await AfterRepeats(deadline, userId);
    for (const Currency& currency : {kGems, kTickets, kCoins}) {
        if (!unheard.currencies.contains(currency.resource)) continue;
        try {
            // A player who logged out meanwhile is fetched for at a later try, once logged in again.
            if (IsLoggedIn(userId)) co_await Fetch(currency, deadline);
            if (IsLoggedIn(userId)) continue;
        } catch (const std::exception&) {
            // Left for the next try.
        }
        NoteUnheard(userId, currency.resource, false);
    }
}

std::string AccountHandler::LoggedInId() const {
    if (!user) throw std::runtime_error("No player is logged in");
    return user->_id;
}

void AccountHandler::SetBalance(const std::string& userId, const Currency& currency, int amount, bool isFetch) {
    // The player may have logged out while the request was on its way.
    if (!user || user->_id != userId) return;
    (*user).*currency.balance = amount;
    if (!isFetch) ++m_changeCounts[currency.resource];
    Log::Guarded([&] { (this->*currency.onUpdated)(amount, isFetch); });
}

}  // namespace Tandrel::Account
