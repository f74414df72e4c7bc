/*
 * Keeps the ids in an array that mirrors the preferences: the constructor loads it, and each
 * change writes all the slots back.
 */
#include "library/BookSlots.h"

#include <algorithm>

#include "engine/io/Preferences.h"
#include "engine/runtime/Strings.h"

namespace Tandrel::Library {

BookSlots::BookSlots(std::string_view keyPrefix) : m_keyPrefix(keyPrefix) {
    for (int slot = 0; slot < kCount; ++slot) m_ids[slot] = Preferences::GetString(KeyOf(slot));
    Store();
}

bool BookSlots::Holds(std::string_view id) const {
    return std::ranges::any_of(m_ids, [id](const std::string& stored) { return Contains(stored, id); });
}

void BookSlots::PutFirst(const std::string& id) {
    auto freed = std::find_if(m_ids.rbegin(), m_ids.rend(), [&id](const auto& stored) { return Contains(stored, id); });
    if (freed == m_ids.rend()) freed = m_ids.rbegin();
    // The base of a reverse iterator is one past its element, so the shift ends on the freed slot
    // and leaves later ones alone: putting C first in A, B, C, D gives C, A, B, D.
    std::shift_right(m_ids.begin(), freed.base(), 1);
    m_ids.front() = id;
    Store();
}

void BookSlots::Remove(std::string_view id) {
    const auto freed = std::ranges::find(m_ids, id);
    if (freed == m_ids.end()) return;
    std::shift_left(freed, m_ids.end(), 1);
    // The shift leaves the last slot with a moved-from text, which must be emptied to count as
    // free.
    m_ids.back().clear();
    Store();
}

std::string BookSlots::KeyOf(int slot) const {
    return m_keyPrefix + std::to_string(slot + 1);
}

void BookSlots::Store() const {
    for (int slot = 0; slot < kCount; ++slot) Preferences::SetString(KeyOf(slot), m_ids[slot]);
}

}  // namespace Tandrel::Library
