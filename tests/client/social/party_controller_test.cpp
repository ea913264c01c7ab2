#include "client/social/party/party_controller.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

PartyMember Me() {
    PartyMember me;
    me.id = "u1";
    me.displayName = "Sam";
    return me;
}

TEST(PartyController, ALocalPartyIsOneMemberWhoMaySearchAtOnce) {
    RankedBattlePartyController party;
    EXPECT_TRUE(party.CreateParty(Me()));
    EXPECT_FALSE(party.CreateParty(Me())) << "already in a party";
    EXPECT_EQ(party.GetPlayersCount(), 1);
    EXPECT_EQ(party.HostId(), "u1");
    const int32_t id = std::stoi(party.PartyId());
    EXPECT_GE(id, 1000) << party.PartyId();
    EXPECT_LE(id, 99999) << party.PartyId();
    EXPECT_EQ(party.PartyId(), std::to_string(id)) << "a plain number";
    EXPECT_TRUE(party.AbleToFindMatch());
    party.ResetData();
    EXPECT_TRUE(party.PartyId().empty());
    EXPECT_THROW(party.CreateParty(PartyMember{}), std::invalid_argument);
}

TEST(PartyManager, ModesWithoutPartiesKeepTheCurrentController) {
    NewPartyManager manager;
    EXPECT_EQ(manager.GetCurrentPartyController(), nullptr);
    ASSERT_TRUE(manager.SetPartyController(GameMode::KING));
    PartyController* king = manager.GetCurrentPartyController();
    EXPECT_EQ(king->MaxPlayers(), 1);
    EXPECT_FALSE(manager.SetPartyController(GameMode::DEATH_MATCH));
    EXPECT_EQ(manager.GetCurrentPartyController(), king);
    EXPECT_THROW(king->SetSpecialEventProperties("e", SpecialEventType::esport), std::logic_error);
    ASSERT_TRUE(manager.SetPartyController(GameMode::SPECIAL_EVENT));
    PartyController* event = manager.GetCurrentPartyController();
    EXPECT_EQ(event->EventType(), SpecialEventType::none);
    event->SetSpecialEventProperties("e", SpecialEventType::hero_challenge);
    EXPECT_EQ(event->EventId(), "e");
    EXPECT_EQ(event->EventType(), SpecialEventType::hero_challenge);
    EXPECT_EQ(PartyModeOf(Lockstep::InGameMode::SQUAD_SURVIVAL), GameMode::SURVIVAL);
}

}  // namespace
}  // namespace Game
