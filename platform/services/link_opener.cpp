/*
 * Decides whether an address is a web link with a host and, if so, records, logs and prints it;
 * one that fails is logged as a warning, cut to 200 bytes, and not recorded.
 */
#include "platform/services/link_opener.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "platform/base/log.h"

namespace Services {

namespace {

// Just the text is lowered, and ASCII letters alone, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view lowerPrefix) {
    return text.size() >= lowerPrefix.size() &&
           std::equal(lowerPrefix.begin(), lowerPrefix.end(), text.begin(), [](char lower, char c) {
               return (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) == lower;
           });
}

}  // namespace

bool IsOutsideLink(const std::string& address) {
    std::size_t host = 0;
    if (StartsWithNoCase(address, "https://"))
        host = 8;
    else if (StartsWithNoCase(address, "http://"))
        host = 7;
    else
        return false;
    if (host >= address.size() || address[host] == '/' || address[host] == '?' || address[host] == '#') return false;
    return std::none_of(address.begin(), address.end(), [](char c) {
        // Going through unsigned char keeps bytes from 0x80 up, such as UTF-8 text, from turning
        // negative and counting as control characters.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
}

bool LoggedLinks::Open(const std::string& address) {
    if (!IsOutsideLink(address)) {
        Base::Log::Warn("not an outside link, left unopened: \"{}\"", address.substr(0, 200));
        return false;
    }
    opened_.push_back(address);
    Base::Log::Info("open link {}", address);
    std::printf("open link %s\n", address.c_str());
    std::fflush(stdout);
    return true;
}

}  // namespace Services
