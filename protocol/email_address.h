// The e-mail rule of the maker-account screens, which the server applies again to every address it is sent:
// letter case ignored, a local part that is a quoted string of printable characters (a quote or a backslash
// escaped) or a dotted run of the allowed characters (never empty, never starting or ending with a dot, no two
// dots together), an at sign, a domain of at least two characters, a dot and a last part of at least two
// letters. At most 254 bytes.
#pragma once

#include <string>
#include <string_view>

namespace Protocol {

bool IsEmailValid(std::string_view email);
// The address as the server keys it: lower case.
std::string CanonicalEmail(std::string_view email);

}  // namespace Protocol
