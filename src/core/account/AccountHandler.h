#pragma once

#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/account/LoginStrategy.h"
#include "core/account/User.h"
#include "core/utility/Singleton.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Task.h"

namespace Tandrel::Account {

/// The logged-in player and the one door to the wallet, which the server keeps. It lives for the whole run.
class AccountHandler : public Singleton<AccountHandler> {
public:
    /// The new balance, and whether it comes from a fetch rather than from a change.
    using BalanceEvent = Event<int, bool>;

    /// Real seconds that the express login and the launch's login wait for each reply, all attempts together.
    static constexpr double kLoginSeconds = 30;

    /// Logs in again with the stored identity. False when there is none; fails when our server gives no word of it.
    /// Only our server's own refusal of that player, or a token that can no longer be read, replaces it: first through
    /// each provider that its replies named, the last first, so that the same account comes back; as a new guest only
    /// when the player cancels each sign-in, or our server refuses each. A sign-in that fails ends it, replacing
    /// nothing (`FailedProvider`). The replaced player is set aside.
    Task<bool> ExpressLogin();
    /// `platform` is "guest", "fb" or "google", and matters only while no login method is held. Without an id, the
    /// server makes a new account. Each request ends, unanswered, after `seconds` of real time.
    Task<bool> Login(std::string platform, std::optional<std::string> id = std::nullopt,
                     double seconds = std::numeric_limits<double>::infinity());
    /// A new guest in the place of the stored player, who is set aside as a refused one is, so that what is owed to it
    /// goes to the new guest. Each launch of a first run logs in so.
    Task<bool> LoginAsNewGuestInPlaceOfStored(std::string why);
    /// The provider ("fb" or "google") whose sign-in failed when the last login needed it for the stored player, who
    /// was kept as it was. Empty when the last login ended in any other way.
    std::string FailedProvider() const { return m_failedSignIn ? m_failedSignIn->platform : ""; }
    /// The player's answer to that failure, which is a cancel of the sign-in: a new guest in the place of the stored
    /// player, who is set aside as a refused one is. False, and nothing is replaced, when the last login ended in any
    /// other way, or no reply came.
    Task<bool> LoginAsGuestForFailedProvider();
    bool Logout();

    /// A payment and all of its attempts end this long after the tap, in real time, and it is unheard if no answer
    /// came.
    static constexpr double kPaymentSeconds = 30;
    static constexpr double kNoDeadline = std::numeric_limits<double>::infinity();
    /// The moment of `Clock::RealTime()` by which a payment asked for now ends.
    static double PaymentDeadline();

    /// These fail without a user, and without a reply by `until`.
    Task<> FetchGems(double until = kNoDeadline);
    Task<> FetchTickets(double until = kNoDeadline);
    Task<> FetchCoins(double until = kNoDeadline);
    /// Fetches all three in turn. A failure ends it silently, and leaves the counters as they are.
    Task<> TryFetchWallet();

    /// These add a positive amount and spend any other. They give false when the server refuses or does not reply, and
    /// fail without a user.
    ///
    /// A change with a stored `ApiHandler::NewIdempotencyKey` may be sent again, in a later run too, and still counts
    /// once. The repeat is answered with the balance of that time, so fetch after it.
    Task<bool> ModifyGems(int amount, std::string idempotencyKey = {});
    Task<bool> ModifyTickets(int amount, std::string idempotencyKey = {});
    Task<bool> ModifyCoins(int amount, std::string idempotencyKey = {});

    /// What the server made of a change of the wallet.
    enum class Answer {
        Made,
        /// The server answered that it would not make it, and it was not made.
        Refused,
        /// No answer came, or none that could be read, so whether it was made is not known.
        Unheard,
        /// It was never sent, so nothing was made: its key did not reach the disk, what it waited behind had not
        /// ended by its deadline, no player was logged in, or another player than the one who asked for it was logged
        /// in by then. While a change sent before for the same purpose is in doubt, such a one is unheard instead,
        /// since that one may have been made.
        Unsent,
    };

    /// Who ends the doubt of a change that the server has made.
    enum class DoubtEnd {
        /// The answer itself.
        WithAnswer,
        /// The caller, with `EndDoubt` in the checked save that records what the change was for, so that the doubt
        /// stays on the disk until that record is there.
        WithCallersRecord,
    };

    /// These spend for the thing that `purpose` names, and every one that is sent is in doubt until the server itself
    /// answers it. A payment that got no answer may have been made all the same, so the next one for that purpose, in a
    /// later run too, repeats it and is not charged a second time. One for a purpose whose payment is still on its way
    /// waits for that one, sends nothing and gives its answer. Each ends unheard at `until`, and unsent when the disk
    /// does not take its key. A repeat that our server refuses goes once more under a new key, since the server keeps
    /// its first answer to a key, a refusal too, and the balance may have grown since.
    Task<bool> PayGems(int cost, std::string purpose, double until = PaymentDeadline()) {
        return IsMade(TryPayGems(cost, std::move(purpose), until));
    }
    Task<bool> PayTickets(int cost, std::string purpose, double until = PaymentDeadline()) {
        return IsMade(TryPayTickets(cost, std::move(purpose), until));
    }
    Task<bool> PayCoins(int cost, std::string purpose, double until = PaymentDeadline()) {
        return IsMade(TryPayCoins(cost, std::move(purpose), until));
    }
    /// These tell a refusal from the absence of an answer.
    Task<Answer> TryPayGems(int cost, std::string purpose, double until = PaymentDeadline()) {
        return Change(kGems, -cost, std::move(purpose), until);
    }
    Task<Answer> TryPayTickets(int cost, std::string purpose, double until = PaymentDeadline()) {
        return Change(kTickets, -cost, std::move(purpose), until);
    }
    Task<Answer> TryPayCoins(int cost, std::string purpose, double until = PaymentDeadline(),
                             DoubtEnd end = DoubtEnd::WithAnswer) {
        return Change(kCoins, -cost, std::move(purpose), until, end);
    }
    /// These credit what `purpose` names, and a repeat after lost replies is credited once, in the same way. A refusal
    /// means that the balance would pass its cap.
    Task<bool> CreditGems(int amount, std::string purpose) { return IsMade(TryCreditGems(amount, std::move(purpose))); }
    Task<bool> CreditTickets(int amount, std::string purpose) {
        return IsMade(TryCreditTickets(amount, std::move(purpose)));
    }
    Task<Answer> TryCreditGems(int amount, std::string purpose) {
        return Change(kGems, amount, std::move(purpose), kNoDeadline);
    }
    Task<Answer> TryCreditTickets(int amount, std::string purpose) {
        return Change(kTickets, amount, std::move(purpose), kNoDeadline);
    }
    /// A credit of its own, as `ModifyGems` and `ModifyTickets` make without a key, that tells its answer.
    Task<Answer> TryModifyGems(int amount) { return Modify(kGems, amount, {}, kNoDeadline, {}); }
    Task<Answer> TryModifyTickets(int amount) { return Modify(kTickets, amount, {}, kNoDeadline, {}); }
    /// These repeat a payment in doubt of the logged-in player without a tap, under the key that was stored with it,
    /// and never make a key: when the doubt has ended or its payment is on its way, just before the repeat would be
    /// sent, they send nothing and give nothing. Our server's refusal ends the doubt. A repeat that no answer has
    /// reached by `until` is unheard, and the doubt stays.
    Task<std::optional<Answer>> SettleGems(int cost, std::string purpose, double until = kNoDeadline,
                                           DoubtEnd end = DoubtEnd::WithAnswer) {
        return Settle(kGems, -cost, std::move(purpose), until, end);
    }
    Task<std::optional<Answer>> SettleTickets(int cost, std::string purpose, double until = kNoDeadline) {
        return Settle(kTickets, -cost, std::move(purpose), until, DoubtEnd::WithAnswer);
    }
    Task<std::optional<Answer>> SettleCoins(int cost, std::string purpose, double until = kNoDeadline,
                                            DoubtEnd end = DoubtEnd::WithAnswer) {
        return Settle(kCoins, -cost, std::move(purpose), until, end);
    }

    /// While a change of the logged-in player is unheard, the game tries again without a tap, on `Clock::RealTime()`:
    /// first this long after the change ended unheard...
    static constexpr double kFirstRepeatGap = 2;
    /// ...then at gaps that double up to this one, while the game is in the foreground and that player is logged in,
    /// until no change of that player is unheard. Coming back from the background tries at once, and so does our
    /// server's answer to any call (`ApiHandler::OurAnswers`).
    static constexpr double kLongestRepeatGap = 60;
    /// Each try ends this long after it began, so that a tap's payment that waits behind one is still sent within its
    /// own deadline.
    static constexpr double kRepeatSeconds = 10;
    /// The moment of `Clock::RealTime()` by which the try that is running ends, for whoever repeats in it.
    double RepeatDeadline() const { return m_tryDeadline; }
    /// For a change of that player's "gems", "tickets" or "coins" that is not made through this class (an owed
    /// credit's) and went unheard: the schedule tries again.
    void ChangeWentUnheard(const std::string& userId, std::string_view resource);
    /// A tap's payment of the logged-in player is sent only once the repeats of that player that were handed over here
    /// have ended, and ends unsent when they have not by its deadline.
    void HoldPaymentsUntil(Task<> repeat);
    /// Whether a change for that purpose was sent and has not been confirmed.
    static bool IsPaymentInDoubt(const std::string& purpose);
    /// For the change of a checked save that records what a change made `WithCallersRecord` was for.
    static void EndDoubt(const std::string& purpose);
    /// Whether a change for that purpose has been sent in this run and has not been answered yet.
    bool IsPaymentOnItsWay(const std::string& purpose) const { return m_paymentsOnTheirWay.contains(purpose); }

    /// An error in a subscriber is logged, and never makes what the server has done look failed.
    Event<User> onLoggedIn;
    /// Also after an express login, which does not raise `onLoggedIn`.
    Event<> onAnyLogin;
    /// Raised at each try of the schedule above, while a change of the logged-in player is unheard: this is where
    /// every kind of doubt that is seen through without a tap subscribes. The subscriber starts the repeat of that
    /// player's doubts of its kind, each under its stored key and ending by `RepeatDeadline()` (a `Settle...` with
    /// that deadline), and hands it to `HoldPaymentsUntil`. Once what was handed over has ended, the try fetches each
    /// currency whose change went unheard. A try that is not heard leaves its doubts for the next one.
    Event<> onHeardAgain;
    BalanceEvent onGemsUpdated;
    BalanceEvent onTicketsUpdated;
    BalanceEvent onCoinUpdated;

    /// Null until a login has replied.
    std::shared_ptr<User> user;

private:
    using LoginOutcome = LoginStrategy::Outcome;

    struct Currency {
        const char* resource;
        int User::*balance;
        BalanceEvent AccountHandler::*onUpdated;
    };
    static const Currency kGems;
    static const Currency kTickets;
    static const Currency kCoins;

    static Task<bool> IsMade(Task<Answer> answer);

    void HoldLoginMethod(const std::string& platform);
    /// Logs in and stores the reply. With a reason, the reply takes the place of the stored player, who is set aside.
    Task<LoginOutcome> LogIn(std::string platform, std::optional<std::string> id, double seconds,
                             std::string replacing);
    /// In the place of the stored player, whom the server has refused or whose token is lost, for that reason.
    Task<bool> LogInInPlaceOf(std::string id, std::string why);
    /// Stores a new guest whom our server has made in the stored player's place, with a new phone's cut of the wallet.
    void StoreInPlaceOfStored(const User& guest, const std::string& why);
    Task<> Fetch(Currency currency, double until);
    /// For that player, and for nobody when another one is logged in meanwhile.
    Task<Answer> Modify(Currency currency, int amount, std::string idempotencyKey, double until, std::string userId);
    Task<Answer> Change(Currency currency, int amount, std::string purpose, double until,
                        DoubtEnd end = DoubtEnd::WithAnswer);
    Task<Answer> ChangeOnce(Currency currency, int amount, std::string purpose, double until, std::string userId,
                            DoubtEnd end);
    Task<std::optional<Answer>> Settle(Currency currency, int amount, std::string purpose, double until, DoubtEnd end);
    /// Keeps the change as the one on its way for that purpose until it is answered.
    Task<Answer> OnItsWay(std::string purpose, Task<Answer> change);
    /// Sends under the key that is stored for the purpose.
    Task<Answer> SendStored(Currency currency, int amount, std::string purpose, double until, bool isRepeat,
                            std::string userId, DoubtEnd end);
    /// Whether the repeats of that player that payments wait for have ended by `until`.
    Task<bool> AfterRepeats(double until, std::string userId);
    bool IsRepeating(const std::string& userId);
    /// Notes a change of that player that went unheard, and starts the schedule when it is not running.
    void NoteUnheard(const std::string& userId, std::string_view resource, bool isRepeatDue);
    Fire RepeatWhileUnheard();
    /// Whether the schedule should try now, or stop.
    bool IsTryDue(bool& wasAway) const;
    Task<> TryAgain(std::string userId);
    bool IsLoggedIn(const std::string& userId) const { return user && user->_id == userId; }
    std::string LoggedInId() const;
    void SetBalance(const std::string& userId, const Currency& currency, int amount, bool isFetch);

    std::shared_ptr<LoginStrategy> m_loginStrategy;
    struct FailedSignIn {
        std::string platform;
        /// Why the stored player had to sign in through it.
        std::string why;
    };
    std::optional<FailedSignIn> m_failedSignIn;
    /// How many changes of each currency the server has confirmed.
    std::map<std::string, int> m_changeCounts;
    std::map<std::string, Task<Answer>> m_paymentsOnTheirWay;
    struct Overlap {
        int count = 0;
        /// One of them was answered while another was still on its way.
        bool wasOverlapped = false;
    };
    /// The changes of each currency that have been sent and not answered yet.
    std::map<std::string, Overlap> m_changesOnTheirWay;
    /// The player whose changes went unheard since the last try: the currencies to fetch, and whether a change, not
    /// only a fetch, went unheard.
    struct Unheard {
        std::string userId;
        std::set<std::string> currencies;
        bool isRepeatDue = false;
    };
    std::optional<Unheard> m_unheard;
    struct HeldRepeat {
        std::string userId;
        Task<> repeat;
    };
    std::vector<HeldRepeat> m_repeats;
    bool m_isScheduled = false;
    /// The moment of the next try, and the gap after it.
    double m_tryDue = 0;
    double m_tryGap = kFirstRepeatGap;
    /// `ApiHandler::OurAnswers()` when the last try ended, or when the schedule began.
    int m_answersSeen = 0;
    double m_tryDeadline = kNoDeadline;
    /// The player of the try that is running, or empty.
    std::string m_tryingFor;
};

}  // namespace Tandrel::Account
