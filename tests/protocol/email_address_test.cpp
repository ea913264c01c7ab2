/*
 * Runs a table of addresses through IsEmailValid, then checks the length limit and the lower-cased
 * form that CanonicalEmail gives.
 */
#include "protocol/email_address.h"

#include <gtest/gtest.h>

namespace Protocol {
namespace {

TEST(EmailAddress, FollowsTheScreensRuleAndRefusesAnEmptyLocalPart) {
    struct Case {
        const char* email;
        bool valid;
    };
    const Case cases[] = {
        {"player@example.com", true},
        {"First.Last+tag@Mail.Example.CO.UK", true},
        {"\"quoted name\"@example.com", true},
        {"o'neil!#$%&*/=?^_`{|}~-@ex-ample.org", true},
        {"@example.com", false},      // an empty local part
        {"\"\"@example.com", false},  // an empty quoted local part
        {"\"\"x@example.com", false},
        {"\"a\\\"b\"@example.com", true},      // an escaped quote
        {"\"a\rBcc: b\"@example.com", false},  // no control character, quoted or not
        {".dot@example.com", false},
        {"dot.@example.com", false},
        {"two..dots@example.com", false},
        {"player@e.com", false},  // a domain of one character
        {"player@example.c", false},
        {"player@example.c0m", false},
        {"player@-example.com", false},
        {"player example@example.com", false},
        {"player@example.com\n", false},
        {"", false},
    };
    // The address is streamed into the message because the rows share this one check, and without
    // it a failure would not tell which row broke.
    for (const Case& c : cases) EXPECT_EQ(IsEmailValid(c.email), c.valid) << c.email;
    // 250 letters and the 12 bytes of the domain make 262, so length is a ground for refusal here.
    std::string tooLong(250, 'a');
    tooLong.append("@example.com");
    EXPECT_FALSE(IsEmailValid(tooLong)) << "longer than 254 bytes";
    // Both sides of the @ are folded, so spellings that differ in case alone compare equal.
    EXPECT_EQ(CanonicalEmail("Player@Example.COM"), "player@example.com");
}

}  // namespace
}  // namespace Protocol
