/*
 * Turns text into one Letter and one colour for each character, working in the tags on the way.
 * The parser keeps the open styles as two counts and two stacks; ApplyTag changes them, and each
 * character takes the state of that moment. The result is moved out at the end, so a parser serves
 * a single text.
 */
#include "engine/text/RichText.h"

#include <algorithm>
#include <charconv>

#include <utf8cpp/utf8.h>

#include "engine/runtime/Strings.h"

namespace Tandrel {
namespace {

constexpr std::size_t kLongestTag = 32;
constexpr float kLargestSize = 400;

class Parser {
public:
    RichText Parse(std::string_view source, bool readsTags) {
        const std::string text = ValidUtf8(source);
        for (auto at = text.begin(); at != text.end();) {
            if (readsTags && *at == '<') {
                // The closing bracket must be among the 32 bytes after the opening one. This
                // spares a text full of opening brackets a search to its end for each of them.
                const std::string_view ahead = std::string_view(at + 1, text.end()).substr(0, kLongestTag);
                const std::size_t length = ahead.find('>');
                if (length != std::string_view::npos && ApplyTag(ahead.substr(0, length))) {
                    // Skips the tag and both brackets: for a lone b the length is 1 and `at` moves
                    // by 3.
                    at += static_cast<std::ptrdiff_t>(length) + 2;
                    continue;
                }
            }
            // Moves `at` past the whole character. The unchecked decoder relies on well-formed
            // UTF-8, hence the ValidUtf8 step above.
            m_result.letters.push_back({utf8::unchecked::next(at), m_boldDepth > 0, m_italicDepth > 0, m_sizes.back()});
            m_result.colors.push_back(m_colors.back());
        }
        return std::move(m_result);
    }

private:
    template <class T>
    static void Close(std::vector<T>& stack) {
        // The bottom entry stands for the label's own value and stays, so that back() has
        // something to return.
        if (stack.size() > 1) stack.pop_back();
    }

    bool OpenColor(std::string_view value) {
        const auto color = Color::Parse(value);
        if (color) m_colors.push_back(color);
        return color.has_value();
    }

    bool OpenSize(std::string_view value) {
        float size = 0;
        const char* end = value.data() + value.size();
        // The number must fill the whole value: "12px" stops at the p and is refused, so the tag
        // stays in the text. A number out of range leaves `size` at 0 and is refused too.
        const bool isValid = std::from_chars(value.data(), end, size).ptr == end && size > 0;
        if (isValid) m_sizes.push_back(std::min(size, kLargestSize));
        return isValid;
    }

    bool ApplyTag(std::string_view tag) {
        // Without an equals sign, npos + 1 wraps to 0 and the value is the whole tag, which the
        // branches without a value ignore.
        const std::string_view value = tag.substr(tag.find('=') + 1);
        if (tag.starts_with("color=")) return OpenColor(value);
        if (tag.starts_with("size=")) return OpenSize(value);
        if (tag == "b" || tag == "i") {
            ++(tag == "b" ? m_boldDepth : m_italicDepth);
        } else if (tag == "/b" || tag == "/i") {
            int& depth = tag == "/b" ? m_boldDepth : m_italicDepth;
            depth = std::max(0, depth - 1);
        } else if (tag == "/color") {
            Close(m_colors);
        } else if (tag == "/size") {
            Close(m_sizes);
        } else {
            return false;
        }
        return true;
    }

    RichText m_result;
    // A count and not a flag, so after two openings a single closing tag leaves the text bold.
    int m_boldDepth = 0;
    int m_italicDepth = 0;
    std::vector<float> m_sizes{0};
    std::vector<std::optional<Color>> m_colors{std::nullopt};
};

}  // namespace

RichText RichText::Parse(std::string_view markup) {
    return Parser().Parse(markup, true);
}

RichText RichText::Literal(std::string_view text) {
    return Parser().Parse(text, false);
}

std::string RichText::Plain() const {
    std::string text;
    for (const Letter& letter : letters) utf8::unchecked::append(letter.codePoint, std::back_inserter(text));
    return text;
}

}  // namespace Tandrel
