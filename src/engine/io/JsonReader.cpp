/*
 * Parses JSON text with nlohmann::json and hands out typed values from it. Visit passes the root
 * to a visitor; the Read overloads check the type before they convert, and a mismatch ends in
 * Expect, which throws a JsonError naming the key.
 */
#include "engine/io/JsonReader.h"

#include <utility>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace Tandrel {

// Copying or printing a parsed value recurses, and a deeply nested one would overflow the stack; nothing here does.
void JsonReader::Visit(std::string_view text, const Visitor& visit, const Visitor& takeObject) {
    const auto keeps = [&](int depth, nlohmann::json::parse_event_t event, const nlohmann::json& value) {
        // Depth 1 means an object directly inside the root. It is handed over as soon as it closes
        // and then discarded, so a long list is never whole in memory. Objects may thus be taken
        // before an error further on in the text is found.
        if (depth != 1 || event != nlohmann::json::parse_event_t::object_end) return true;
        takeObject(JsonReader(value, {}));
        return false;
    };
    nlohmann::json root;
    try {
        root = takeObject ? nlohmann::json::parse(text, keeps) : nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        throw JsonError(fmt::format("The text is not JSON at byte {}", error.byte));
    } catch (const nlohmann::json::out_of_range&) {
        throw JsonError("The JSON text holds a number that is too large");
    }
    visit(JsonReader(root, {}));
}

std::vector<std::string> JsonReader::Keys() const {
    std::vector<std::string> keys;
    // Members that are null are listed too, although Find treats them as missing.
    for (const auto& member : m_value.items()) keys.push_back(member.key());
    return keys;
}

void JsonReader::Read(bool& value) const {
    Expect(m_value.is_boolean(), "true or false");
    value = m_value;
}

void JsonReader::Read(int& value) const {
    std::int64_t wide = 0;
    // Reading wide first lets 3000000000 be refused instead of wrapping round.
    Read(wide);
    Expect(std::in_range<int>(wide), "a 32-bit number");
    value = static_cast<int>(wide);
}

void JsonReader::Read(std::int64_t& value) const {
    // Numbers without a minus sign are stored unsigned, so 9223372036854775808 would turn negative
    // if converted. A number written as 1.0 is no integer and is refused.
    const bool isTooLarge = m_value.is_number_unsigned() && !std::in_range<std::int64_t>(m_value.get<std::uint64_t>());
    Expect(m_value.is_number_integer() && !isTooLarge, "a whole number");
    value = m_value;
}

void JsonReader::Read(float& value) const {
    Expect(m_value.is_number(), "a number");
    value = m_value;
}

void JsonReader::Read(std::string& value) const {
    Expect(m_value.is_string(), "a text");
    value = m_value;
}

const nlohmann::json* JsonReader::Find(std::string_view key) const {
    const auto member = m_value.find(key);
    return member == m_value.end() || member->is_null() ? nullptr : &*member;
}

void JsonReader::ForEachItem(const Visitor& visit) const {
    Expect(m_value.is_array(), "a list");
    for (const auto& item : m_value) {
        // Null items are skipped, so there may be fewer visits than items. Each item carries the
        // list's key for its errors.
        if (!item.is_null()) visit(JsonReader(item, m_key));
    }
}

bool JsonReader::IsNull() const {
    return m_value.is_null();
}

void JsonReader::ExpectObject() const {
    Expect(m_value.is_object(), "an object");
}

void JsonReader::Expect(bool isRight, std::string_view kind) const {
    if (isRight) return;
    const std::string place = m_key.empty() ? "" : fmt::format(" under \"{}\"", m_key);
    // A string where a whole number belongs, with the key "size", gives: Expected a whole number
    // under "size" in the JSON text, not string.
    throw JsonError(fmt::format("Expected {}{} in the JSON text, not {}", kind, place, m_value.type_name()));
}

}  // namespace Tandrel
