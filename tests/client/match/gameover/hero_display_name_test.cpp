/*
 * Checks how a hero type's number becomes a name to show: the shipped English text when the
 * look-up finds one, otherwise words made from the enum's own name.
 */
#include <gtest/gtest.h>

#include <string>

#include "client/data/config/tables/table_files.h"
#include "client/match/gameover/game_over_manager.h"
#include "platform/base/enum_names.h"
#include "platform/base/json_mapping.h"
#include "platform/engine/device/bundles.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Game {
namespace {

// The reward screen once named the hero by its bare type ("REDEMPTION_0a"): every hero is named by its text.
TEST(HeroDisplayName, EveryHeroIsNamedByItsShippedText) {
    Engine::Bundles bundles;
    bundles.MountFolder(FRACAS_CONTENT_BUNDLES);
    const auto texts = Base::ReadJson<TextFile>(bundles.Read("texts/en.json"));
    const auto lookUp = [&texts](std::string_view key) { return FindText(texts, key); };
    for (const auto& e : Base::EnumEntries<Lockstep::HeroType>()) {
        // The key is the enum name with a fixed prefix, so renaming an enum entry also cuts it off
        // from its text.
        const std::optional<std::string> text = FindText(texts, "HERO_NAME_" + std::string(e.name));
        if (!text) continue;  // a type the roster does not ship
        EXPECT_EQ(HeroDisplayName(static_cast<int32_t>(e.value), lookUp), *text);
    }
    EXPECT_EQ(HeroDisplayName(static_cast<int32_t>(Lockstep::HeroType::REDEMPTION_0a), lookUp), "Redemption");
}

TEST(HeroDisplayName, AHeroWithoutATextIsNamedInWordsNotByItsKey) {
    const auto none = [](std::string_view) { return std::optional<std::string>(); };
    const auto blank = [](std::string_view) { return std::optional<std::string>(""); };
    const auto pale = static_cast<int32_t>(Lockstep::HeroType::PALE_DRIFTER_1a);
    // PALE_DRIFTER_1a loses its last part, and the rest becomes capitalised words.
    EXPECT_EQ(HeroDisplayName(pale, none), "Pale Drifter");
    // A blank text counts as missing, so no hero gets an empty name.
    EXPECT_EQ(HeroDisplayName(pale, blank), "Pale Drifter");
    // Passing no look-up at all is allowed too.
    EXPECT_EQ(HeroDisplayName(pale, {}), "Pale Drifter");
}

}  // namespace
}  // namespace Game
