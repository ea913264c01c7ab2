// UTF-8 text as code points. Decoding never fails: each invalid or cut-off sequence reads as one U+FFFD, so a
// length, a truncation and a decode agree on what a code point is. Truncation never splits a code point.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Base {

inline constexpr char32_t kReplacementChar = 0xFFFD;

// The code point at `pos`, moving `pos` past it (by at least one byte). `pos` must be below text.size().
char32_t DecodeUtf8At(std::string_view text, std::size_t& pos);
std::u32string DecodeUtf8(std::string_view text);
// Refuses overlong forms, surrogates, values past U+10FFFF and cut-off sequences.
bool IsValidUtf8(std::string_view text);
// Code points, as DecodeUtf8 counts them.
std::size_t Utf8Length(std::string_view text);

// A surrogate or a value past U+10FFFF is written as U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);
std::string EncodeUtf8(std::u32string_view codePoints);

// The longest start of `text` of at most `maxBytes` bytes that ends on a code point boundary.
std::string_view TruncateUtf8Bytes(std::string_view text, std::size_t maxBytes);
// The first `maxCodePoints` code points.
std::string_view TruncateUtf8(std::string_view text, std::size_t maxCodePoints);

}  // namespace Base
