/*
 * Checks that LoggedLinks records, in order and unaltered, only http and https addresses that name
 * a host and hold no spaces or control characters.
 */
#include "platform/services/link_opener.h"

#include <gtest/gtest.h>

namespace Services {
namespace {

TEST(LoggedLinks, KeepsTheWebAddressesItIsGivenAndRefusesAnythingElse) {
    LoggedLinks links;
    EXPECT_TRUE(links.Open("https://fracas.game/community/chat"));
    // The scheme matches in any letter case, yet the address is kept as written.
    EXPECT_TRUE(links.Open("HTTP://fracas.game"));
    for (const char* bad : {"", "fracas.game", "ftp://fracas.game", "https://", "https:///path", "https://?q",
                            "https://fracas.game/a b", "https://fracas.game/\n", "javascript:alert(1)"})
        EXPECT_FALSE(links.Open(bad)) << bad;
    EXPECT_EQ(links.Opened(), (std::vector<std::string>{"https://fracas.game/community/chat", "HTTP://fracas.game"}));
}

}  // namespace
}  // namespace Services
