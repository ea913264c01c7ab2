/*
 * Judges an address by its text alone and hands an accepted one to SDL. OpenAddress runs the check
 * itself, so callers need not ask IsWebAddress first; a refused address throws, while a failed
 * launch returns false.
 */
#include "platform/engine/device/open_address.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Engine {
namespace {

constexpr std::size_t kLongestAddress = 2048;

// Folds just `text` to lower case, so `prefix` must already be lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char c) {
               return (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) == lower;
           });
}

}  // namespace

bool IsWebAddress(std::string_view address) {
    if (address.size() > kLongestAddress) return false;
    std::size_t rest = 0;
    if (StartsWithNoCase(address, "https://"))
        rest = 8;
    else if (StartsWithNoCase(address, "http://"))
        rest = 7;
    else
        return false;
    // A host first: "http:///x" and "http://?q" lead nowhere.
    if (rest >= address.size() || address[rest] == '/' || address[rest] == '?' || address[rest] == '#') return false;
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative, count as
    // below 0x20 and be refused.
    return std::none_of(address.begin(), address.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
}

bool OpenAddress(std::string_view address) {
    if (!IsWebAddress(address))
        throw std::invalid_argument("not a web address to open: \"" + std::string(address.substr(0, 200)) + "\"");
    // The opener gets the address as its one argument; no shell sees it.
    return SDL_OpenURL(std::string(address).c_str()) == 0;
}

}  // namespace Engine
