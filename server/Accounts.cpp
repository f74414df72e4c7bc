/*
 * Answers requests on users and their wallets from one SQLite database. Handle runs Route inside a
 * transaction, and Route picks the work by path length, method and action, after a token check
 * that login alone goes without. Logins and balance changes pass through Once, which files the
 * reply under a digest of the idempotency key, so that a repeat gets the old reply instead of a
 * second change. Bad or refused input leaves the helpers as a thrown Refusal.
 */
#include "server/Accounts.h"

#include <ctime>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "server/Secrets.h"

namespace Tandrel::Server {

using nlohmann::json;

namespace {

// IF NOT EXISTS leaves a table that is already there as it is, so a new column needs a step in the
// constructor too. The key of identities spans all three columns, so the table itself lets one
// identity lead to several users.
constexpr auto kSchema = R"(
    CREATE TABLE IF NOT EXISTS users (id TEXT PRIMARY KEY, platform TEXT NOT NULL, provider_id TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS tokens (digest TEXT PRIMARY KEY, user_id TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS identities (
        platform TEXT, provider_id TEXT, user_id TEXT, PRIMARY KEY (platform, provider_id, user_id));
    CREATE TABLE IF NOT EXISTS balances (
        user_id TEXT, currency TEXT, amount INTEGER NOT NULL CHECK (amount >= 0), PRIMARY KEY (user_id, currency));
    CREATE TABLE IF NOT EXISTS replies (digest TEXT PRIMARY KEY, sealed TEXT NOT NULL, request TEXT, status INTEGER);
)";

// The name is both the key in balances and the field in the user's JSON. UserJson asks Balance for
// each of them, so a currency added here also needs rows for the users that already exist, or
// their replies become kNotFound.
struct Currency {
    const char* name;
    std::int64_t start;
};
constexpr Currency kCurrencies[] = {{"gems", 1000}, {"tickets", 1000}, {"coins", 120}};

// Bounds a single amount as well as the balance it leads to, so the sum in ChangeBalance is at
// most 4294967294 and cannot overflow 64 bits.
constexpr std::int64_t kLargestBalance = std::numeric_limits<std::int32_t>::max();
constexpr std::size_t kTokenBytes = 32;
constexpr std::size_t kIdRandomBytes = 8;
// Stored identities hold ids cut to this length, so another value would no longer match them.
constexpr std::size_t kProviderIdDigits = 24;

json ParseObject(const std::string& body) {
    // With exceptions off, malformed text gives a discarded value. That is no object either, so it
    // is refused just as a valid `[1]` is.
    json value = json::parse(body, nullptr, false);
    if (!value.is_object()) throw Refusal{kBadRequest};
    return value;
}

std::string TextOf(const json& object, const char* key) {
    const auto value = object.find(key);
    // A missing key and an explicit null both read as empty text; a value of another type is
    // refused.
    if (value == object.end() || value->is_null()) return {};
    if (!value->is_string()) throw Refusal{kBadRequest};
    return *value;
}

std::int64_t AmountOf(const std::string& body) {
    const json object = ParseObject(body);
    const auto amount = object.find("amount");
    // The parser marks only whole numbers without a minus sign as unsigned, so -5, 1.5 and "5" are
    // refused, while 0 passes. The comparison is made unsigned, as a number past the signed range
    // could turn negative if it were converted first.
    if (amount == object.end() || !amount->is_number_unsigned() ||
        amount->get<std::uint64_t>() > static_cast<std::uint64_t>(kLargestBalance)) {
        throw Refusal{kBadRequest};
    }
    return *amount;
}

std::string AmountJson(std::int64_t amount) {
    return json{{"amount", amount}}.dump();
}

}  // namespace

Accounts::Accounts(const std::filesystem::path& databaseFile) : m_database(databaseFile, kSchema) {
    // Replies that earlier versions kept have no request beside them, and are repeated as they were. They were all
    // changes made, so they have no status either.
    m_database.Transact([&] {
        if (!m_database.Run("SELECT 1 FROM pragma_table_info('replies') WHERE name = 'request'")) {
            m_database.Run("ALTER TABLE replies ADD COLUMN request TEXT");
        }
        if (!m_database.Run("SELECT 1 FROM pragma_table_info('replies') WHERE name = 'status'")) {
            m_database.Run("ALTER TABLE replies ADD COLUMN status INTEGER");
        }
    });
}

Reply Accounts::Handle(const Request& request) {
    Reply reply;
    m_database.Transact([&] { reply = Route(request); });
    return reply;
}

Accounts::Identity Accounts::ProvenIdentity(const std::string& body) {
    const json user = ParseObject(body);
    Identity identity{TextOf(user, "platform"), TextOf(user, "pId")};
    // A guest's pId is dropped even if the body has one. The empty provider id is what makes Link
    // and IsHeldByAnother pass guests by.
    if (identity.platform == "guest") return {identity.platform};
    if (identity.platform != "fb" && identity.platform != "google" && identity.platform != "apple") {
        throw Refusal{kBadRequest};
    }
    // The sign-in stand-ins derive a user id from their secret token, which is all that there is to verify here.
    const std::string token = TextOf(user, "accessToken");
    // A missing accessToken reads as empty, so it is refused here too.
    if (token.empty() || identity.providerId != Digest(token).substr(0, kProviderIdDigits)) {
        throw Refusal{kUnauthorized};
    }
    return identity;
}

Reply Accounts::Route(const Request& request) {
    const auto& path = request.path;
    const std::string userId = path.size() > 1 ? path[1] : "";
    const bool isUser = path.size() <= 2;
    // Comes before the token check, since a player who logs in may have no token yet.
    if (isUser && request.method == "PUT" && request.action == "login") return Login(request, userId);

    // From here on the path's user must own the token, so an unknown route without a valid token
    // is kUnauthorized, not kNotFound.
    if (!OwnsToken(userId, request.bearerToken)) throw Refusal{kUnauthorized};
    if (isUser && request.method == "GET") return {.body = UserJson(userId, request.bearerToken)};
    if (isUser && request.method == "PUT" && request.action == "loginupdate") {
        const Identity identity = ProvenIdentity(request.body);
        // One identity would then lead to two players, and a login through it to only one of them.
        if (IsHeldByAnother(userId, identity)) throw Refusal{kConflict, {}, kRefusedIdentity};
        Link(userId, identity);
        return {.body = UserJson(userId, request.bearerToken)};
    }
    if (path.size() == 3 && request.method == "GET") return {.body = AmountJson(Balance(userId, path[2]))};
    if (path.size() == 3 && request.method == "POST") {
        return Once(request, [&] { return ChangeBalance(request, userId, path[2]); });
    }
    throw Refusal{kNotFound};
}

Reply Accounts::Login(const Request& request, const std::string& userId) {
    const Identity identity = ProvenIdentity(request.body);
    // A login that names a user needs that user's token or an identity already linked to them.
    // This stands outside Once, so a repeat has to pass it as well.
    if (!userId.empty() && !OwnsToken(userId, request.bearerToken) && !IsLinked(userId, identity)) {
        throw Refusal{kUnauthorized};
    }
    return Once(request, [&] {
        const std::string id = userId.empty() ? FindOrCreateUser(identity) : userId;
        Link(id, identity);
        const std::string token = RandomHex(kTokenBytes);
        // Tokens are added and older ones stay, so a new login does not end the user's others. The
        // plain token leaves only in the reply.
        m_database.Run("INSERT INTO tokens VALUES (?, ?)", {Digest(token), id});
        return UserJson(id, token);
    });
}

std::string Accounts::ChangeBalance(const Request& request, const std::string& userId, const std::string& currency) {
    if (request.action != "add" && request.action != "spend") throw Refusal{kBadRequest};
    const std::int64_t amount = AmountOf(request.body);
    const std::int64_t balance = Balance(userId, currency) + (request.action == "add" ? amount : -amount);
    // Thrown before the update. Spending 1200 of 1000 gives -200 and is refused; spending 1000
    // leaves 0 and is allowed.
    if (balance < 0 || balance > kLargestBalance) throw Refusal{kConflict};
    m_database.Run("UPDATE balances SET amount = ? WHERE user_id = ? AND currency = ?", {balance, userId, currency});
    return AmountJson(balance);
}

Reply Accounts::Once(const Request& request, const std::function<std::string()>& change) {
    if (request.idempotencyKey.empty()) return {.body = change()};

    // A login's reply holds a token, so replies are kept sealed under the key, of which only a digest is stored.
    const std::string key =
        fmt::format("{} {} {}", fmt::join(request.path, "/"), request.action, request.idempotencyKey);
    // A login's reply names whoever its request proved, so a repeat must be the same request to get it. The key salts
    // the digest of a body that may hold a provider's token.
    const std::string asked =
        request.action == "login"
            ? Digest(fmt::format("{}\n{} {}\n{}", key, request.method, request.target, request.body))
            : "";
    if (const auto row =
            m_database.Run("SELECT sealed, request, status FROM replies WHERE digest = ?", {Digest(key)})) {
        // Balance changes and older rows have no request stored, so they skip this comparison and
        // repeat the first reply whatever the body says.
        if (!(*row)[1].empty() && (*row)[1] != asked) throw Refusal{kUnprocessable, kReusedKeyError};
        // Must come before the last return, which would send the stored refusal with a default
        // Reply's status.
        if ((*row)[2] == std::to_string(kConflict)) return RefusalReply(Refusal{kConflict});
        return {.body = Unseal(row->front(), key)};
    }
    // A change refused for the balance is as final as one made: the client has given up its key, and a copy that
    // comes later, when the balance would allow it, must not be carried out. So the refusal is kept in the same
    // transaction as the balance that decided it.
    Reply reply;
    try {
        reply.body = change();
    } catch (const Refusal& refusal) {
        // Other refusals, such as a malformed amount, are not kept, so the same key can still be
        // used for a corrected request.
        if (refusal.status != kConflict) throw;
        reply = RefusalReply(refusal);
    }
    m_database.Run("INSERT INTO replies (digest, sealed, request, status) VALUES (?, ?, NULLIF(?, ''), ?)",
                   {Digest(key), Seal(reply.body, key), asked, reply.status});
    return reply;
}

std::string Accounts::FindOrCreateUser(const Identity& identity) {
    // Link never stores an empty provider id, so a guest finds nothing here and becomes a new user
    // each time. Where several users share an identity, the earliest link wins.
    if (const auto linked =
            m_database.Run("SELECT user_id FROM identities WHERE platform = ? AND provider_id = ? ORDER BY rowid",
                           {identity.platform, identity.providerId})) {
        return linked->front();
    }
    // The time fills exactly eight hexadecimal digits, with zeros in front if need be, and the
    // random part tells apart users made in the same second.
    std::string id = fmt::format("{:08x}{}", static_cast<std::uint32_t>(std::time(nullptr)), RandomHex(kIdRandomBytes));
    m_database.Run("INSERT INTO users VALUES (?, 'guest', '')", {id});
    // Balance and the update in ChangeBalance both rely on these rows being there.
    for (const Currency& currency : kCurrencies) {
        m_database.Run("INSERT INTO balances VALUES (?, ?, ?)", {id, currency.name, currency.start});
    }
    return id;
}

void Accounts::Link(const std::string& userId, const Identity& identity) {
    if (identity.providerId.empty()) return;
    // Linking again changes nothing here. This table keeps every link, while the users row shows
    // the latest: after fb and then google it names google, yet a login through fb still finds the
    // user.
    m_database.Run("INSERT OR IGNORE INTO identities VALUES (?, ?, ?)",
                   {identity.platform, identity.providerId, userId});
    m_database.Run("UPDATE users SET platform = ?, provider_id = ? WHERE id = ?",
                   {identity.platform, identity.providerId, userId});
}

bool Accounts::IsLinked(const std::string& userId, const Identity& identity) {
    return m_database
        .Run("SELECT 1 FROM identities WHERE platform = ? AND provider_id = ? AND user_id = ?",
             {identity.platform, identity.providerId, userId})
        .has_value();
}

bool Accounts::IsHeldByAnother(const std::string& userId, const Identity& identity) {
    // A user who already has the identity may send it again, even if an older database gave it to
    // others too.
    if (identity.providerId.empty() || IsLinked(userId, identity)) return false;
    return m_database
        .Run("SELECT 1 FROM identities WHERE platform = ? AND provider_id = ? AND user_id != ?",
             {identity.platform, identity.providerId, userId})
        .has_value();
}

bool Accounts::OwnsToken(const std::string& userId, const std::string& token) {
    return m_database.Run("SELECT 1 FROM tokens WHERE digest = ? AND user_id = ?", {Digest(token), userId}).has_value();
}

std::int64_t Accounts::Balance(const std::string& userId, const std::string& currency) {
    const auto row =
        m_database.Run("SELECT amount FROM balances WHERE user_id = ? AND currency = ?", {userId, currency});
    // The currency comes straight from the path, so an unknown one ends here.
    if (!row) throw Refusal{kNotFound};
    return std::stoll(row->front());
}

std::string Accounts::UserJson(const std::string& userId, const std::string& token) {
    // The user must exist, or value() throws. Callers get here only with an id that a token, a
    // link or a fresh insert has vouched for.
    const auto row = m_database.Run("SELECT platform, provider_id FROM users WHERE id = ?", {userId}).value();
    json user = {{"_id", userId}, {"platform", row[0]}, {"pId", nullptr}, {"accessToken", token}};
    if (!row[1].empty()) user["pId"] = row[1];
    for (const Currency& currency : kCurrencies) user[currency.name] = Balance(userId, currency.name);
    return user.dump();
}

}  // namespace Tandrel::Server
