/*
 * Turns comma-separated text into a map from key to texts, and looks a text up by key and language
 * number. The constructor cuts the text into lines and the lines into cells, and measures every
 * row against the header. Packaged builds the shared table on first use. No method changes a table
 * once it is built, so a pointer from Find holds as long as its table does.
 */
#include "core/app/TranslationTable.h"

#include <algorithm>

#include "engine/io/Resources.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/RunLocal.h"
#include "engine/runtime/Strings.h"

namespace Tandrel::App {
namespace {

/// A comma separates when the rest of the line holds an even number of quotes.
std::vector<std::string> Cells(std::string_view line) {
    std::vector<std::string> cells(1);
    // In a,"b,c",d the first comma has two quotes ahead and splits, the second has one and stays
    // in its cell, and the third has none and splits: three cells.
    auto quotesAhead = std::count(line.begin(), line.end(), '"');
    for (const char character : line) {
        if (character == '"') --quotesAhead;
        if (character == ',' && quotesAhead % 2 == 0) {
            cells.emplace_back();
        } else {
            cells.back() += character;
        }
    }
    return cells;
}

std::string TextOf(std::string_view cell) {
    if (cell.size() >= 2 && cell.starts_with('"') && cell.ends_with('"')) cell = cell.substr(1, cell.size() - 2);
    return ReplaceAll(cell, "\\n", "\n");
}

}  // namespace

const TranslationTable& TranslationTable::Packaged() {
    static RunLocal<std::optional<TranslationTable>> table;
    if (!*table) table->emplace(Resources::Read("translations.csv").value_or(""));
    return **table;
}

TranslationTable::TranslationTable(std::string_view csv) {
    const std::vector<std::string> lines = Split(csv, '\n');
    // The header key,en,ja,notes has four cells, so cellsUsed is 3: the texts are cells 1 and 2,
    // and a row may leave out its notes but no language.
    const std::size_t cellsUsed = Cells(lines.front()).size() - 1;
    for (const std::string& line : lines) {
        const std::vector<std::string> cells = Cells(line);
        const std::string& key = cells.front();
        if (Trim(key).empty() || Contains(key, "//")) continue;

        if (cells.size() < cellsUsed) {
            Log::Error("MultiLanguageManager: skipped the short row [ {} ]", key);
        } else if (m_texts.contains(key)) {
            Log::Error("MultiLanguageManager: skipped the repeated row [ {} ]", key);
        } else {
            std::vector<std::string>& texts = m_texts[key];
            for (std::size_t i = 1; i < cellsUsed; ++i) texts.push_back(TextOf(cells[i]));
        }
    }
}

const std::string* TranslationTable::Find(std::string_view key, int langIndex) const {
    const auto texts = m_texts.find(key);
    if (texts == m_texts.end() || langIndex < 0 || langIndex >= std::ssize(texts->second)) return nullptr;
    return &texts->second[langIndex];
}

}  // namespace Tandrel::App
