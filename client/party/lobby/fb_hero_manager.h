// The hero, skill and skin pick panels of the party lobby. One tab holds a card for every hero, the ones the
// player may play first and each group by rarity, the picked one ringed, with the picked hero's name and its two
// battle skills under them; the other tab holds the picked hero's skins in at least twelve places, the chosen one
// ringed and the ones not owned locked. Picking a hero takes its battle skills and its saved skin. The backend is
// asked for a skin only when the player changes it after the tab showed the saved one. While the player is ready
// every change is refused with a notice, and the picks turn grey.
//
// A tap on either skill slot opens the skill chooser for that slot (PFBSkillChange), whose pick replaces the
// slot's skill, keeps the pair as the hero's and tells the party.
//
// The panel is added to the lobby's "picks" node and finds its parts by name below it: tabs/btnTabHeroes and
// tabs/btnTabSkins, heroes/grid with its card template "card" (frame, portrait, selected, lock), heroes/picked
// (name, and the slot buttons skill0 and skill1 with their "icon"), and skins/grid with its card template "card"
// (frame, portrait, name, selected, lock).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/party/lobby/fb_skill_change.h"
#include "client/party/lobby/party_lobby_popup.h"
#include "platform/backend/service_client.h"
#include "platform/engine/core/signal.h"
#include "platform/engine/scene/component.h"

namespace Game {

struct PickHero {
    int32_t heroType = 0;
    // The rarity's number: common before epic before legendary.
    int32_t rarity = 0;
    // Owned or on trial.
    bool playable = false;
};

struct PickSkin {
    int32_t skinId = 0;
    std::string name;
    // The rarity frame of the skin.
    std::string frame;
    bool unlocked = false;
};

struct LobbyPickLinks {
    // Every configured hero, owned or not.
    std::function<std::vector<PickHero>()> heroes;
    std::function<LobbyHero(int32_t heroType)> look;
    std::function<std::array<int32_t, 2>(int32_t heroType)> battleSkills;
    std::function<std::string(int32_t skillType)> skillIcon;
    std::function<std::vector<PickSkin>(int32_t heroType)> skins;
    // The skin saved as the hero's choice.
    std::function<int32_t(int32_t heroType)> selectedSkin;
    // Asks the backend for the hero's skin; `done` runs once the backend confirmed it and it is saved.
    std::function<void(int32_t heroType, int32_t skinId, std::function<void()> done)> requestSkin;
    // The local player's hero now.
    std::function<int32_t()> currentHero;
    // The local player plays this hero with these skills and skin, and the party is told.
    std::function<void(int32_t heroType, int32_t skill1, int32_t skill2, int32_t skinId)> choose;
    // The local player is ready: every change is refused, with the unable sound and the ready notice.
    std::function<bool()> ready;
    std::function<void()> refuse;
    // Every battle skill of the player's table, owned or not, as the skill chooser offers it.
    std::function<std::vector<PickSkill>()> skillChoices;
    // Puts newSkill in oldSkill's place among the hero's two battle skills, and keeps the pair for the party's
    // mode.
    std::function<void(int32_t heroType, int32_t oldSkill, int32_t newSkill)> saveSkill;
    // Opens the skill chooser for a slot (0 or 1) of the panel's picked hero.
    std::function<void(FBHeroManager& picks, int slot)> openSkills;
};

class ApplicationUser;
class FBHeroManager;
class GameDataConfig;
class GSEventConfig;
class LocalizationMgr;
class UserInGameHeroInfoManager;

// What the pick panels of the run read and change: the player's heroes and skills, the skin table, the saved
// choices and the backend that confirms a skin.
struct LobbyPickSources {
    ApplicationUser* user = nullptr;
    GameDataConfig* gameData = nullptr;
    UserInGameHeroInfoManager* heroChoices = nullptr;
    const GSEventConfig* events = nullptr;
    Backend::ServiceClient* service = nullptr;
    const LocalizationMgr* const* texts = nullptr;
    std::function<LobbyHero(int32_t heroType)> look;
    std::function<std::string(int32_t skillType)> skillIcon;
    // The frame of a rarity: 0 common, 1 epic, 2 legendary.
    std::function<std::string(int32_t rarity)> rarityFrame;
    // Opens the skill chooser for a slot of the panel's hero.
    std::function<void(FBHeroManager& picks, int slot)> openSkills;
};

// The links of the panels over those sources, the choice told to `lobby`; the skin requests' replies are
// `owner`'s.
LobbyPickLinks MakeLobbyPickLinks(const LobbyPickSources& sources, PartyLobby& lobby, Backend::ReplyScope& owner);

// The cards' order: playable heroes first, each group by rarity, the table's order within a rarity.
std::vector<PickHero> OrderHeroCards(std::vector<PickHero> heroes);
// The skin places: at least twelve, else the count rounded up to full rows of two.
int32_t SkinPlaces(int32_t skins);

// One card of either tab; a tap goes to the panel.
class FBPickCard : public Engine::Component {
public:
    FBHeroManager* panel = nullptr;
    int32_t id = 0;  // the hero type or the skin id
    bool usable = false;
    bool empty = false;
    bool isSkin = false;

    void SetSelected(bool selected);

protected:
    void OnStart() override;

private:
    Engine::Connection pressed_;
};

class FBHeroManager : public Engine::Component, public SkillSlots {
public:
    static constexpr int kHeroTab = 0;
    static constexpr int kSkinTab = 1;

    const LobbyPickLinks* links = nullptr;

    // The cards made anew from the player's heroes, the current one picked, and the first tab shown.
    void LoadData();
    void OnTabChoiseHandle(int tab);
    // Greys the picks while the player is ready, or the party searches.
    void SetAvailable(bool available);

    int CurrentTab() const { return tab_; }
    int32_t PickedHero() const { return hero_; }
    int32_t PickedSkin() const { return skin_; }
    // The picked hero's two battle skills.
    std::array<int32_t, 2> PickedSkills() const override;
    std::vector<PickSkill> SkillChoices() const override;
    const std::vector<FBPickCard*>& HeroCards() const { return heroCards_; }
    const std::vector<FBPickCard*>& SkinCards() const { return skinCards_; }

    // A tap on a card.
    void OnCardClick(FBPickCard& card);
    // A tap on skill slot 0 or 1: the chooser opens for it, unless the player is ready.
    void OnClickSkill(int slot);
    // The skill chooser's pick for a slot: false (nothing changed) while the player is ready, or for a skill
    // the hero has in a slot already.
    bool ChangeSkill(int slot, int32_t skillType) override;

protected:
    void OnStart() override;

private:
    FBPickCard& Card(Engine::Object& grid, std::vector<FBPickCard*>& cards, std::size_t index, int perRow);
    void SelectHero(int32_t heroType, bool byPlayer);
    void LoadSkins();
    void ShowPicked();
    bool Refused();

    int tab_ = kHeroTab;
    int32_t hero_ = 0;
    int32_t skin_ = 0;
    std::vector<FBPickCard*> heroCards_;
    std::vector<FBPickCard*> skinCards_;
    Engine::Connection tabHeroes_, tabSkins_, skill0_, skill1_;
};

}  // namespace Game
