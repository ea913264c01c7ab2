/*
 * Rewrites SQL text in one pass from left to right, copying it to the output and replacing
 * placeholders on the way. A helper copies quoted runs and comments whole, so a question mark
 * inside them is not counted. The pass remembers the largest number seen so far, from which a bare
 * placeholder gets its own.
 */
#include "server/backend/store/postgres/placeholders.h"

#include <stdexcept>

namespace Server {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameChar(char c) { return IsDigit(c) || c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Copies the quoted run that starts at `i` (a ' or " or the start of a comment) and returns the index past it.
size_t CopyQuoted(std::string_view sql, size_t i, std::string& out) {
    const char open = sql[i];
    if (open == '-') {  // -- to the end of the line
        // The newline itself is left to the caller's loop; a comment on the last line ends with
        // the text.
        const size_t end = sql.find('\n', i);
        const size_t stop = end == std::string_view::npos ? sql.size() : end;
        out.append(sql.substr(i, stop - i));
        return stop;
    }
    if (open == '/') {  // /* ... */
        // The search starts past the opening pair, so that its star cannot double as the closing
        // one.
        const size_t end = sql.find("*/", i + 2);
        if (end == std::string_view::npos) throw std::invalid_argument("SQL has an unterminated comment");
        out.append(sql.substr(i, end + 2 - i));
        return end + 2;
    }
    // 'text' or "name", a doubled quote standing for itself.
    size_t j = i + 1;
    for (;;) {
        const size_t end = sql.find(open, j);
        if (end == std::string_view::npos)
            throw std::invalid_argument(std::string("SQL has an unterminated ") + (open == '\'' ? "string" : "name"));
        // In 'it''s' the quote after the t is followed by another, so the search resumes past the
        // pair and ends at the last quote.
        if (end + 1 < sql.size() && sql[end + 1] == open) {
            j = end + 2;
            continue;
        }
        out.append(sql.substr(i, end + 1 - i));
        return end + 1;
    }
}

}  // namespace

std::string ToPostgresPlaceholders(std::string_view sql) {
    std::string out;
    out.reserve(sql.size() + 8);
    int largest = 0;
    size_t i = 0;
    while (i < sql.size()) {
        const char c = sql[i];
        const bool lineComment = c == '-' && i + 1 < sql.size() && sql[i + 1] == '-';
        const bool blockComment = c == '/' && i + 1 < sql.size() && sql[i + 1] == '*';
        if (c == '\'' || c == '"' || lineComment || blockComment) {
            i = CopyQuoted(sql, i, out);
            continue;
        }
        if (c == ':' || c == '@' || c == '$') {
            // `::type` casts are PostgreSQL's own and pass; SQLite's named parameters cannot be numbered.
            if (c == ':' && i + 1 < sql.size() && sql[i + 1] == ':') {
                // Both colons are consumed together; left alone, the second one in ::text would be
                // taken for the start of a named parameter.
                out.append("::");
                i += 2;
                continue;
            }
            // A sign that follows a name character, like the dollar in a$b, belongs to that name
            // and is let through.
            if (i + 1 < sql.size() && (IsNameChar(sql[i + 1]) && !IsDigit(sql[i + 1])) &&
                (i == 0 || !IsNameChar(sql[i - 1])))
                throw std::invalid_argument("SQL uses a named parameter, which the stores do not share: " +
                                            std::string(sql.substr(i, 16)));
        }
        if (c != '?') {
            out.push_back(c);
            ++i;
            continue;
        }
        size_t j = i + 1;
        while (j < sql.size() && IsDigit(sql[j])) ++j;
        int number;
        if (j == i + 1) {
            // The sequence ?3, ?, ?1, ? comes out as $3, $4, $1, $5.
            number = ++largest;
        } else {
            const std::string digits(sql.substr(i + 1, j - i - 1));
            // Five digits keep the value below 100000, so std::stoi cannot overflow.
            if (digits.size() > 5) throw std::invalid_argument("SQL placeholder number too large: ?" + digits);
            number = std::stoi(digits);
            if (number < 1) throw std::invalid_argument("SQL placeholder numbers start at 1: ?" + digits);
            if (number > largest) largest = number;
        }
        out.push_back('$');
        out.append(std::to_string(number));
        i = j;
    }
    return out;
}

}  // namespace Server
