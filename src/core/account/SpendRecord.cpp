/*
 * Keeps a spend's idempotency key in the preferences from construction until Confirm, while the
 * destructor frees only its place, so that a later equal spend finds an unconfirmed key.
 */
#include "core/account/SpendRecord.h"

#include <set>

#include <fmt/core.h>

#include "core/api/ApiHandler.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/RunLocal.h"

namespace Tandrel::Account {
namespace {

RunLocal<std::set<std::string>> onTheirWay;

}  // namespace

SpendRecord::SpendRecord(const std::string& playerId, std::string_view currency, int amount) {
    // Equal spends that overlap are different spends, so each takes a place of its own.
    int place = 0;
    // Two overlapping spends of 50 get names ending in _50_0 and _50_1; once both have ended, the
    // next starts at _50_0 again.
    do {
        m_preference = fmt::format("UnconfirmedSpend_{}_{}_{}_{}", playerId, currency, amount, place++);
    } while (!onTheirWay->insert(m_preference).second);

    // Must come before SetString below, after which the key is there in either case.
    m_isRepeat = Preferences::HasKey(m_preference);
    m_idempotencyKey = Preferences::GetString(m_preference, Api::ApiHandler::NewIdempotencyKey());
    Preferences::SetString(m_preference, m_idempotencyKey);
    Preferences::Save();
}

SpendRecord::~SpendRecord() {
    onTheirWay->erase(m_preference);
}

void SpendRecord::Confirm() const {
    Preferences::DeleteKey(m_preference);
}

}  // namespace Tandrel::Account
