/*
 * Checks decoding, encoding, validation, counting and truncation of UTF-8 against one another.
 * Invalid input is never an error for the decoder: it reads as U+FFFD, and the length function
 * counts those replacements too. Truncation comes in two forms, by bytes and by code points, and
 * neither splits a sequence.
 */
#include "platform/base/utf8.h"

#include <gtest/gtest.h>

namespace Base {
namespace {

TEST(Utf8, DecodesAndEncodesEveryWidth) {
    std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // a, e acute, euro sign, grinning face
    // One code point of each width, 1 + 2 + 3 + 4 bytes, so ten bytes decode to four.
    EXPECT_EQ(DecodeUtf8(text), (std::u32string{U'a', 0xE9, 0x20AC, 0x1F600}));
    EXPECT_EQ(EncodeUtf8(DecodeUtf8(text)), text);
    EXPECT_EQ(Utf8Length(text), 4u);
    EXPECT_TRUE(IsValidUtf8(text));
    // Validation therefore cannot simply decode and look for U+FFFD in the result.
    EXPECT_TRUE(IsValidUtf8("\xEF\xBF\xBD")) << "U+FFFD itself is valid";
    EXPECT_EQ(EncodeUtf8(U"\xD800"), "\xEF\xBF\xBD") << "a lone surrogate cannot be written";
}

TEST(Utf8, InvalidSequencesReadAsOneReplacementEach) {
    struct Case {
        std::string bytes;
        std::u32string decoded;
    };
    // A sequence that starts correctly and breaks off counts once, so E2 82 gives one replacement.
    // A second byte that its lead byte does not allow ends the sequence at once, so in E0 80 80
    // each byte is replaced on its own.
    for (const auto& [bytes, decoded] : {
             Case{"\xC0\xAF", U"\uFFFD\uFFFD"},                      // overlong slash
             Case{"\xE0\x80\x80", U"\uFFFD\uFFFD\uFFFD"},            // overlong, refused at the second byte
             Case{"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},            // encoded surrogate
             Case{"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
             Case{"\xE2\x82", U"\uFFFD"},                            // cut off at the end
             Case{"\xE2\x82x", U"\uFFFDx"},                          // cut off before an ASCII byte
             Case{"\x80x", U"\uFFFDx"},                              // stray continuation byte
             Case{"\xFF", U"\uFFFD"},
         }) {
        EXPECT_EQ(DecodeUtf8(bytes), decoded);
        EXPECT_EQ(Utf8Length(bytes), decoded.size());
        EXPECT_FALSE(IsValidUtf8(bytes));
    }
}

TEST(Utf8, TruncationKeepsWholeCodePoints) {
    std::string text = "a\xC3\xA9\xE2\x82\xAC!";  // 1 + 2 + 3 + 1 bytes
    struct Case {
        std::size_t maxBytes;
        std::string_view kept;
    };
    // With 5 bytes only two of the euro sign's three would fit, so the cut falls back to byte 3.
    for (auto [maxBytes, kept] : {Case{0, ""}, Case{1, "a"}, Case{2, "a"}, Case{3, "a\xC3\xA9"}, Case{5, "a\xC3\xA9"},
                                  Case{6, "a\xC3\xA9\xE2\x82\xAC"}, Case{99, text}}) {
        EXPECT_EQ(TruncateUtf8Bytes(text, maxBytes), kept) << maxBytes;
    }
    // This form counts code points: two of them take three bytes here.
    EXPECT_EQ(TruncateUtf8(text, 2), "a\xC3\xA9");
    EXPECT_EQ(TruncateUtf8(text, 0), "");
    EXPECT_EQ(TruncateUtf8(text, 10), text);
}

}  // namespace
}  // namespace Base
