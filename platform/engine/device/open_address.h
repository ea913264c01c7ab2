#pragma once
// Opens a web address in the system's browser, for links in mail, news and the rating popup. Only http and
// https addresses with a host are opened, whole and as one argument to the system's opener, never through a
// shell, so an address a server or a player wrote cannot run anything.

#include <string_view>

namespace Engine {

// Whether `address` is one OpenAddress opens: "http://" or "https://" (any case), a host, and no spaces or
// control characters, at most 2048 bytes.
bool IsWebAddress(std::string_view address);

// Throws std::invalid_argument naming the address when it is no web address. Returns false when the system
// has no way to open it (no browser, no desktop).
bool OpenAddress(std::string_view address);

}  // namespace Engine
