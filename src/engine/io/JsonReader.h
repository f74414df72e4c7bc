#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Tandrel {

/// Its message never quotes the text, which may hold a secret.
struct JsonError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Reads JSON from outside into plain records. A record has `void Read(const JsonReader&)`, which names its fields.
/// A missing key or a null leaves a field as it is, unknown keys are ignored, and a wrong type throws a `JsonError`.
class JsonReader {
public:
    template <class T>
    static T Parse(std::string_view text) {
        T value{};
        Visit(text, [&](const JsonReader& root) { root.Read(value); });
        return value;
    }

    template <class T>
    void Field(std::string_view key, T& value) const {
        if (const nlohmann::json* member = Find(key)) JsonReader(*member, key).Read(value);
    }

    /// For an object whose keys are data.
    std::vector<std::string> Keys() const;

private:
    JsonReader(const nlohmann::json& value, std::string_view key) : m_value(value), m_key(key) {}

    static void Visit(std::string_view text, const std::function<void(const JsonReader&)>& visit);

    void Read(bool& value) const;
    void Read(int& value) const;
    void Read(std::int64_t& value) const;
    void Read(float& value) const;
    void Read(std::string& value) const;

    template <class T>
    void Read(std::optional<T>& value) const {
        if (!IsNull()) Read(value.emplace());
    }

    template <class T>
    void Read(std::shared_ptr<T>& value) const {
        if (!IsNull()) Read(*(value = std::make_shared<T>()));
    }

    /// A null in a list is left out.
    template <class T>
    void Read(std::vector<T>& values) const {
        values.clear();
        ForEachItem([&](const JsonReader& item) { item.Read(values.emplace_back()); });
    }

    template <class Record>
    void Read(Record& record) const {
        ExpectObject();
        record.Read(*this);
    }

    const nlohmann::json* Find(std::string_view key) const;
    void ForEachItem(const std::function<void(const JsonReader&)>& visit) const;
    bool IsNull() const;
    void ExpectObject() const;
    void Expect(bool isRight, std::string_view kind) const;

    const nlohmann::json& m_value;
    std::string_view m_key;
};

}  // namespace Tandrel
