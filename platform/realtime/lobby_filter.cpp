/*
 * Turns a lobby search text into an inclusive integer range over one property and tests property
 * tables against it. Parse splits the text into words and checks each by position.
 */
#include "platform/realtime/lobby_filter.h"

#include <cctype>
#include <charconv>
#include <vector>

namespace Realtime {

namespace {

// The views point into the caller's text, so they last no longer than it does. Blank text gives an
// empty list.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

// Only the word is upper-cased, so expected has to be given in capitals: "between" matches
// "BETWEEN".
bool Keyword(std::string_view word, std::string_view expected) {
    if (word.size() != expected.size()) return false;
    for (size_t i = 0; i < word.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(word[i])) != expected[i]) return false;
    }
    return true;
}

// The number has to fill the whole word: "12x" stops early and is refused, and a value beyond
// int32_t fails through ec.
bool Integer(std::string_view word, int32_t& out) {
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size();
}

bool PlainKey(std::string_view word) {
    if (word.empty() || word.size() > 64) return false;
    for (char c : word) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    }
    return true;
}

}  // namespace

std::optional<LobbyFilter> LobbyFilter::Parse(std::string_view text, bool& valid) {
    auto words = Words(text);
    valid = true;
    if (words.empty()) return std::nullopt;
    LobbyFilter f;
    // The count is tested first, which keeps the indexing below in range. "level BETWEEN 10 AND
    // 20" gives five words, Low 10 and High 20.
    valid = words.size() == 5 && PlainKey(words[0]) && Keyword(words[1], "BETWEEN") && Integer(words[2], f.Low) &&
            Keyword(words[3], "AND") && Integer(words[4], f.High);
    if (!valid) return std::nullopt;
    f.Key = std::string(words[0]);
    return f;
}

bool LobbyFilter::Matches(const Properties& props) const {
    auto it = props.find(Key);
    if (it == props.end()) return false;
    const int32_t* v = it->second.Get<int32_t>();
    return v && *v >= Low && *v <= High;
}

}  // namespace Realtime
