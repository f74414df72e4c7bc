#pragma once

#include <string>
#include <string_view>

namespace Tandrel::Account {

/// The idempotency key of a spend, which lives while the spend is on its way.
///
/// A spend that gets no reply may have been made all the same. So its key stays in the preferences until the server
/// confirms it, and the player's next spend of that amount, in a later run too, goes out as a repeat of it.
class SpendRecord {
public:
    SpendRecord(const std::string& playerId, std::string_view currency, int amount);
    SpendRecord(const SpendRecord&) = delete;
    SpendRecord& operator=(const SpendRecord&) = delete;
    ~SpendRecord();

    const std::string& IdempotencyKey() const { return m_idempotencyKey; }
    bool IsRepeat() const { return m_isRepeat; }
    void Confirm() const;

private:
    std::string m_preference;
    std::string m_idempotencyKey;
    bool m_isRepeat = false;
};

}  // namespace Tandrel::Account
