#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Tandrel::App {

/// The texts of every key in every language, read from comma-separated lines: the key, one cell for each language, and
/// a last cell of notes. The first line is the header, and a key that contains "//" makes its line a comment.
class TranslationTable {
public:
    /// The game's own table, read once in a run.
    static const TranslationTable& Packaged();

    /// A line that is short, or repeats a key, is logged and skipped.
    explicit TranslationTable(std::string_view csv);

    /// Null when the table lacks the key or the language.
    const std::string* Find(std::string_view key, int langIndex) const;

private:
    std::map<std::string, std::vector<std::string>, std::less<>> m_texts;
};

}  // namespace Tandrel::App
