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

    /// The same for a long list of records, or null. It holds the JSON of only one record at a time.
    template <class Record>
    static std::optional<std::vector<Record>> ParseRecords(std::string_view text) {
        std::vector<Record> records;
        std::optional<std::vector<Record>> rest;
        Visit(
            text, [&](const JsonReader& root) { root.Read(rest); },
            [&](const JsonReader& item) { item.Read(records.emplace_back()); });
        return rest ? std::optional(std::move(records)) : std::nullopt;
    }

    template <class T>
    void Field(std::string_view key, T& value) const {
        if (const nlohmann::json* member = Find(key)) JsonReader(*member, key).Read(value);
    }

    /// For an object whose keys are data.
    std::vector<std::string> Keys() const;

private:
    JsonReader(const nlohmann::json& value, std::string_view key) : m_value(value), m_key(key) {}

    using Visitor = std::function<void(const JsonReader&)>;

    /// With `takeObject`, the objects right under the root go there as they are parsed, and `visit` gets what is left.
    static void Visit(std::string_view text, const Visitor& visit, const Visitor& takeObject = nullptr);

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
    void ForEachItem(const Visitor& visit) const;
    bool IsNull() const;
    void ExpectObject() const;
    void Expect(bool isRight, std::string_view kind) const;

    const nlohmann::json& m_value;
    std::string_view m_key;
};

}  // namespace Tandrel
