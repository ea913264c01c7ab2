/*
 * Checks how pings reach the region drop-down and how a region's address is turned into a numeric
 * host. The first test feeds latencies to a RegionSelectionManager and reads back the option texts
 * and the caption; the second covers the splitting of host and port, then name lookup through a
 * NetworkManager built on a resolver service.
 */
#include "client/match/room/region_selection.h"

#include <gtest/gtest.h>

#include "client/match/room/network_manager.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/realtime/enet_link.h"

namespace Game {
namespace {

using Realtime::RegionCode;

TEST(RegionDropdown, EachPingLandsOnTheCaptionAndTheOptionOfItsOwnRegion) {
    Engine::Scene scene;
    Engine::Object& screen = scene.Create("regions");
    Engine::UiDropdown& dropdown = screen.Add<Engine::UiDropdown>();
    dropdown.options = {"USW ...", "US ...", "EU ...", "RUE ...", "RU ..."};
    // Selects the US option, so a ping for us has to change the caption as well as the list entry.
    dropdown.SetValueWithoutNotify(1);
    RegionSelectionManager& regions = screen.Add<RegionSelectionManager>();
    regions.OnLatencyValueChanged(RegionCode::us, 40);  // no drop-down yet: nothing happens
    regions.regionDropdown = Engine::Ref<Engine::UiDropdown>(dropdown);

    regions.OnLatencyValueChanged(RegionCode::us, 40);
    EXPECT_EQ(dropdown.Caption(), "US <color=green>40ms</color>");
    EXPECT_EQ(dropdown.options[0], "USW ...") << "a longer name that starts alike is another region";
    regions.OnLatencyValueChanged(RegionCode::ru, 200);
    EXPECT_EQ(dropdown.options[3], "RUE ...");
    EXPECT_EQ(dropdown.options[4], "RU <color=red>200ms</color>");
    regions.OnLatencyValueChanged(RegionCode::eu, 0);
    EXPECT_EQ(dropdown.options[2], "EU ...") << "no answer yet";
    regions.OnLatencyValueChanged(RegionCode::us, 120);
    EXPECT_EQ(dropdown.Caption(), "US <color=yellow>120ms</color>") << "a new ping replaces the old";
    regions.OnLatencyValueChanged(RegionCode::jp, 30);
    EXPECT_EQ(dropdown.options.size(), 5u) << "a region the list does not offer changes nothing";
}

TEST(RegionAddress, TheHostIsTheTextBeforeTheLastColonResolved) {
    // A colon splits the text only with at least two characters before it, so ":5055" and "a:5055"
    // come back whole, and so does a text without a colon.
    for (auto [text, host] : {std::pair{"eu.example.net:5055", "eu.example.net"},
                              {"127.0.0.1:9", "127.0.0.1"},
                              {"::1:5055", "::1"},
                              {"localhost", "localhost"},
                              {":5055", ":5055"},
                              {"a:5055", "a:5055"}})
        EXPECT_EQ(RegionHostOf(text), host) << text;

    // This manager is never started; it is here because a NetworkManager needs one.
    RegionManager none(std::filesystem::temp_directory_path() / "fracas-region-address", RegionServices{});
    NetworkServices services;
    services.resolveHost = Realtime::ResolveHost;
    NetworkManager network(none, services);
    EXPECT_EQ(network.GetRegionAddress({RegionCode::eu, {"localhost", 5055}}), "127.0.0.1");
    EXPECT_EQ(network.GetRegionAddress({RegionCode::eu, {"127.0.0.1", 9}}), "127.0.0.1");
    // The .invalid domain is reserved and never resolves, so the lookup fails on any machine, and
    // a failure gives nullopt, not the unresolved name.
    EXPECT_EQ(network.GetRegionAddress({RegionCode::eu, {"no-such-host.invalid", 5055}}), std::nullopt);
    EXPECT_EQ(NetworkManager(none, NetworkServices{}).GetRegionAddress({RegionCode::eu, {"localhost", 1}}),
              std::nullopt)
        << "without a resolver nothing resolves";
}

}  // namespace
}  // namespace Game
