/*
 * Accepts or refuses an e-mail address by length and one case-blind pattern, and folds an address
 * to lower case.
 */
#include "protocol/email_address.h"

#include <regex>

namespace Protocol {

bool IsEmailValid(std::string_view email) {
    // The size is tested before the pattern runs, so the regex sees 1 to 254 bytes.
    if (email.empty() || email.size() > 254) return false;
    static const std::regex rule(
        R"(^("(?:[^"\\\x00-\x1f\x7f]|\\["\\])+"|[-a-z0-9!#$%&'*+/=?^_`{|}~](?:\.?[-a-z0-9!#$%&'*+/=?^_`{|}~])*))"
        R"(@[a-z0-9][\w.-]*[a-z0-9]\.[a-z][a-z.]*[a-z]$)",
        std::regex::ECMAScript | std::regex::icase);
    return std::regex_match(email.begin(), email.end(), rule);
}

std::string CanonicalEmail(std::string_view email) {
    std::string out(email);
    // Only ASCII letters change.
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace Protocol
