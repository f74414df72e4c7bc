#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tandrel {
class JsonReader;
}

namespace Tandrel::Content {

/// One line of a chapter's script. The fields are as the file has them, so any may be missing; the operations throw on
/// a line that lacks a field which they read.
struct Plot {
    void Read(const JsonReader& json);

    /// Whether `Type` is this kind, ignoring case.
    bool IsType(std::string_view kind) const;
    /// Whether `Actor` is this name or command word, ignoring case.
    bool IsActor(std::string_view name) const;
    bool IsCommand() const { return IsType("command"); }
    bool IsCommand(std::string_view word) const { return IsCommand() && IsActor(word); }

    /// `Actor` and `Line`.
    const std::string& Speaker() const;
    const std::string& Text() const;
    /// `Line` cut at every blank. Empty words stay, so there is always one.
    std::vector<std::string> Words() const;
    /// The first word in lower case, and the last as it is written.
    std::string Verb() const;
    std::string LastWord() const;

    int id = 0;
    std::optional<std::string> Type;
    /// Empty when it is missing.
    std::string Expression;
    std::optional<std::string> Actor;
    std::optional<std::string> Line;
};

}  // namespace Tandrel::Content
