/*
 * Converts between UTF-8 bytes and code points. DecodeUtf8At is the only reader: decoding,
 * validating, counting and truncating all step through the text with it, so they see the same
 * boundaries even in broken text. AppendUtf8 is the writer that EncodeUtf8 calls for each code
 * point. The truncating functions return views into the caller's text, which must outlive them.
 */
#include "platform/base/utf8.h"

namespace Base {

// The lead byte gives the length and the top bits, and each continuation byte adds six more. E2 82
// AC starts as 2, becomes 0x82, then 0x20AC.
char32_t DecodeUtf8At(std::string_view text, std::size_t& pos) {
    // Plain char may be signed, and then bytes from 0x80 up would compare as negative numbers.
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int extra;
    char32_t cp;
    // The first continuation byte has a narrower range after some leads; that is what rules out overlong forms,
    // surrogates and values past U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    // C0 and C1 could only start overlong ASCII, so they fall to the last branch with stray
    // continuation bytes and F5 to FF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        cp = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        cp = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        // Moving on by one byte even here is what lets the callers' loops end.
        ++pos;
        return kReplacementChar;
    }
    std::size_t i = pos + 1;
    for (int k = 0; k < extra; ++k, ++i) {
        // The size test must come first, or a cut-off sequence would be read past its end. E2 82
        // 41 gives one U+FFFD and leaves pos on 41, which then reads as "A".
        if (i >= text.size() || byte(i) < low || byte(i) > high) {
            // A broken sequence is consumed up to the first byte that cannot continue it.
            pos = i;
            return kReplacementChar;
        }
        cp = (cp << 6) | (byte(i) & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    pos = i;
    return cp;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    // Each code point uses at least one byte, so this is enough room.
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) out.push_back(DecodeUtf8At(text, pos));
    return out;
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t start = pos;
        if (DecodeUtf8At(text, pos) == kReplacementChar) {
            // U+FFFD itself is valid; only a replacement for bad bytes is not.
            if (text.substr(start, pos - start) != "\xEF\xBF\xBD") return false;
        }
    }
    return true;
}

std::size_t Utf8Length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count) DecodeUtf8At(text, pos);
    return count;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacementChar;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // U+00E9 becomes C3 A9: 0xE9 >> 6 is 3, and its low six bits are 0x29.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string EncodeUtf8(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t cp : codePoints) AppendUtf8(out, cp);
    return out;
}

std::string_view TruncateUtf8Bytes(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    std::size_t end = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        DecodeUtf8At(text, pos);
        // `end` trails one code point behind `pos`. With a limit of 2, "a" followed by a two-byte
        // character moves pos to 1, then 3, and only "a" is kept.
        if (pos > maxBytes) break;
        end = pos;
    }
    return text.substr(0, end);
}

std::string_view TruncateUtf8(std::string_view text, std::size_t maxCodePoints) {
    std::size_t pos = 0;
    for (std::size_t n = 0; n < maxCodePoints && pos < text.size(); ++n) DecodeUtf8At(text, pos);
    return text.substr(0, pos);
}

}  // namespace Base
