#pragma once

#include <array>
#include <string>
#include <string_view>

namespace Tandrel::Library {

/// Ten book ids among the preferences, the newest first. An empty text is a free slot.
class BookSlots {
public:
    static constexpr int kCount = 10;

    /// Reads the slots, whose keys are `keyPrefix` and a number from 1, and stores those that are missing.
    explicit BookSlots(std::string_view keyPrefix);

    const std::array<std::string, kCount>& Ids() const { return m_ids; }
    /// Whether some slot has `id` within its text.
    bool Holds(std::string_view id) const;

    /// Moves the id to the front. A new one pushes the oldest out of a full list.
    void PutFirst(const std::string& id);
    void Remove(std::string_view id);

private:
    std::string KeyOf(int slot) const;
    void Store() const;

    std::string m_keyPrefix;
    std::array<std::string, kCount> m_ids;
};

}  // namespace Tandrel::Library
