/*
 * Runs a table of addresses through IsWebAddress and checks that OpenAddress throws for the ones
 * it refuses.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/engine/device/open_address.h"

namespace Engine {
namespace {

TEST(OpenAddress, OnlyWholeWebAddressesWithAHostAreOpened) {
    struct Case {
        std::string address;
        bool opens;
    };
    // The scheme may be in capitals, but a host must follow it, and blanks and line breaks are
    // refused. The last address differs from accepted ones only by its length, 2066 characters.
    for (const auto& [address, opens] : {
             Case{"https://fracas.example/store?id=1&x=%20", true},
             Case{"HTTP://fracas.example", true},
             Case{"http://", false},
             Case{"https:///path", false},
             Case{"http://?q=1", false},
             Case{"ftp://fracas.example", false},
             Case{"file:///etc/passwd", false},
             Case{"fracas.example", false},
             Case{"javascript:alert(1)", false},
             Case{"https://a.example/ x", false},
             Case{"https://a.example/\nrm -rf", false},
             Case{"https://a.example/;$(reboot)", true},  // the opener gets it as one argument, no shell reads it
             Case{"https://a.example/" + std::string(2048, 'a'), false},
         }) {
        EXPECT_EQ(IsWebAddress(address), opens) << address;
        // Only refused addresses go to OpenAddress, since an accepted one would really be opened
        // on the machine that runs the test.
        if (!opens) {
            EXPECT_THROW(OpenAddress(address), std::invalid_argument) << address;
        }
    }
}

}  // namespace
}  // namespace Engine
