/*
 * Fills the lobby's pick panel with hero and skin cards and turns taps on them into calls through
 * LobbyPickLinks, a set of callbacks that keeps the panel apart from the player's data. LoadData
 * starts a showing: it needs links set beforehand, settles the picked hero and skin, and ends on
 * the hero tab. Later taps change that shared pick, and the skin tab is rebuilt from it whenever
 * it opens. A hero or skill change takes effect at once, while a skin change waits for the
 * backend's confirmation. MakeLobbyPickLinks, at the end, builds the callbacks over the account,
 * the config tables, the saved choices and the party.
 */
#include "client/party/lobby/fb_hero_manager.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "client/backend/requests/player/skin_request.h"
#include "client/data/config/tables/game_data_config.h"
#include "client/data/localization/localization_mgr.h"
#include "client/data/player/account/application_user.h"
#include "client/data/save/hero_choices.h"
#include "client/ui_kit/utils.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/ui/effects/ui_grey.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

namespace {

// Cards in one grid row; Card() divides a card's index by this to find its row and takes the
// remainder as its column.
constexpr int kHeroesPerRow = 5;
constexpr int kSkinsPerRow = 4;
constexpr int kSkinRows = 2;
// Three full rows at kSkinsPerRow.
constexpr int kMinSkinPlaces = 12;

// An empty sprite name leaves the present picture in place. A missing part, or one without an
// image, is passed over, so a card template may lack some of the parts.
void SetSprite(Engine::Object& parent, const char* path, const std::string& sprite) {
    if (sprite.empty()) return;
    if (Engine::Object* o = parent.Find(path))
        if (auto* image = o->Get<Engine::UiImage>()) image->SetSprite(sprite);
}

void SetText(Engine::Object& parent, const char* path, const std::string& text) {
    if (Engine::Object* o = parent.Find(path))
        if (auto* label = o->Get<Engine::UiText>()) label->SetText(text);
}

void Show(Engine::Object& parent, const char* path, bool shown) {
    if (Engine::Object* o = parent.Find(path)) o->SetActive(shown);
}

// For the parts the panel cannot work without: a missing one throws with its path in the message,
// where the helpers above pass over it.
Engine::Object& Part(const Engine::Object& root, const char* path) {
    Engine::Object* found = root.Find(path);
    if (!found) throw std::logic_error(std::string("the lobby's pick panel has no ") + path);
    return *found;
}

// The effect is added on the first call and reused afterwards, so repeated calls set one amount
// and do not stack effects.
void Grey(Engine::Object& o, bool grey) {
    Engine::UiGrey* effect = o.Get<Engine::UiGrey>();
    (effect ? *effect : o.Add<Engine::UiGrey>()).amount = grey ? 1.0f : 0.0f;
}

}  // namespace

// Stable, so heroes equal in both keys keep the order they came in. For example A (locked, rarity
// 0), B (playable, 2), C (playable, 0), D (playable, 2) become C, B, D, A. LoadData relies on the
// playable ones coming first: if the front hero is not playable, none is.
std::vector<PickHero> OrderHeroCards(std::vector<PickHero> heroes) {
    std::stable_sort(heroes.begin(), heroes.end(), [](const PickHero& a, const PickHero& b) {
        if (a.playable != b.playable) return a.playable;
        return a.rarity < b.rarity;
    });
    return heroes;
}

int32_t SkinPlaces(int32_t skins) { return Utils::GetTotalItemEmpty(skins, kSkinRows, kMinSkinPlaces); }

// ---- FBPickCard

void FBPickCard::OnStart() {
    if (auto* button = Owner().Get<Engine::UiButton>())
        pressed_ = button->clicked.Connect(*this, [this] {
            // The panel is read at the time of the tap, because Card() sets it only after the
            // component has been added.
            if (panel) panel->OnCardClick(*this);
        });
}

void FBPickCard::SetSelected(bool selected) { Show(Owner(), "selected", selected); }

// ---- FBHeroManager

void FBHeroManager::OnStart() {
    // The handler outlives this helper, so it keeps its own copy of the index; the connection is
    // stored in the member passed by reference.
    auto tab = [this](const char* path, int index, Engine::Connection& connection) {
        if (auto* button = Part(Owner(), path).Get<Engine::UiButton>())
            connection = button->clicked.Connect(*this, [this, index] { OnTabChoiseHandle(index); });
    };
    tab("tabs/btnTabHeroes", kHeroTab, tabHeroes_);
    tab("tabs/btnTabSkins", kSkinTab, tabSkins_);
    auto slot = [this](const char* path, int index, Engine::Connection& connection) {
        if (auto* button = Part(Owner(), path).Get<Engine::UiButton>())
            connection = button->clicked.Connect(*this, [this, index] { OnClickSkill(index); });
    };
    slot("heroes/picked/skill0", 0, skill0_);
    slot("heroes/picked/skill1", 1, skill1_);
    // The two templates stay hidden and serve only as the source that Card() copies.
    Part(Owner(), "heroes/grid/card").SetActive(false);
    Part(Owner(), "skins/grid/card").SetActive(false);
}

// Returns the card at an index, making the ones still lacking. Cards are kept and reused between
// loads, so a caller has to set again whatever an earlier load may have left on them.
FBPickCard& FBHeroManager::Card(Engine::Object& grid, std::vector<FBPickCard*>& cards, std::size_t index, int perRow) {
    while (cards.size() <= index) {
        Engine::Object& source = Part(grid, "card");
        Engine::Object& copy = GetScene().Instantiate(source, &grid);
        auto& node = copy.Require<Engine::UiNode>();
        // The step is the card's size plus a gap of 12. With a card of 100 by 140 the step is 112
        // by 152, so index 7 at five a row falls in column 2 of row 1, at (224, 152).
        const glm::vec2 step = node.size + glm::vec2(12.0f);
        const auto at = static_cast<int>(cards.size());
        node.position = {static_cast<float>(at % perRow) * step.x, static_cast<float>(at / perRow) * step.y};
        // Numbered names keep the copies apart from the template, which is looked up as "card"
        // each time another copy is needed.
        copy.SetName("card" + std::to_string(cards.size()));
        FBPickCard& card = copy.Add<FBPickCard>();
        card.panel = this;
        cards.push_back(&card);
    }
    FBPickCard& card = *cards[index];
    // A reused card may have been hidden by an earlier load that needed fewer.
    card.Owner().SetActive(true);
    return card;
}

void FBHeroManager::LoadData() {
    if (!links || !links->heroes) return;
    Engine::Object& grid = Part(Owner(), "heroes/grid");
    const std::vector<PickHero> heroes = OrderHeroCards(links->heroes());
    hero_ = links->currentHero ? links->currentHero() : 0;
    // A hero the player may not play is not brought into a match: the first playable one stands in for it.
    const auto current =
        std::find_if(heroes.begin(), heroes.end(), [&](const PickHero& h) { return h.heroType == hero_; });
    if ((current == heroes.end() || !current->playable) && !heroes.empty() && heroes.front().playable)
        SelectHero(heroes.front().heroType, /*byPlayer=*/false);
    for (std::size_t i = 0; i < heroes.size(); ++i) {
        FBPickCard& card = Card(grid, heroCards_, i, kHeroesPerRow);
        card.id = heroes[i].heroType;
        card.usable = heroes[i].playable;
        const LobbyHero look = links->look ? links->look(card.id) : LobbyHero{};
        SetSprite(card.Owner(), "frame", look.frame);
        SetSprite(card.Owner(), "portrait", look.portrait);
        Show(card.Owner(), "lock", !card.usable);
        card.SetSelected(card.id == hero_);
    }
    // Cards left over from a longer list are hidden, not destroyed: after a load of 9 heroes, one
    // of 7 hides cards 7 and 8.
    for (std::size_t i = heroes.size(); i < heroCards_.size(); ++i) heroCards_[i]->Owner().SetActive(false);
    skin_ = links->selectedSkin ? links->selectedSkin(hero_) : 0;
    ShowPicked();
    OnTabChoiseHandle(kHeroTab);
}

// Any index other than kSkinTab shows the hero tab.
void FBHeroManager::OnTabChoiseHandle(int tab) {
    tab_ = tab == kSkinTab ? kSkinTab : kHeroTab;
    Part(Owner(), "heroes").SetActive(tab_ == kHeroTab);
    Part(Owner(), "skins").SetActive(tab_ == kSkinTab);
    // The tab shown is the lit one.
    Grey(Part(Owner(), "tabs/btnTabHeroes"), tab_ != kHeroTab);
    Grey(Part(Owner(), "tabs/btnTabSkins"), tab_ != kSkinTab);
    // Loaded at each opening, since another hero may have been picked since the last one.
    if (tab_ == kSkinTab) LoadSkins();
}

// Fills the places from the picked hero's skins and leaves the rest as empty cards: with 5 skins
// in 12 places, indices 5 to 11 are empty.
void FBHeroManager::LoadSkins() {
    Engine::Object& grid = Part(Owner(), "skins/grid");
    const std::vector<PickSkin> skins = links && links->skins ? links->skins(hero_) : std::vector<PickSkin>{};
    const auto places = static_cast<std::size_t>(SkinPlaces(static_cast<int32_t>(skins.size())));
    for (std::size_t i = 0; i < places; ++i) {
        FBPickCard& card = Card(grid, skinCards_, i, kSkinsPerRow);
        card.isSkin = true;
        card.empty = i >= skins.size();
        Show(card.Owner(), "frame", !card.empty);
        Show(card.Owner(), "portrait", !card.empty);
        Show(card.Owner(), "name", !card.empty);
        // An empty card keeps the id of the skin it last showed, so code that compares ids has to
        // test `empty` first.
        if (card.empty) {
            card.usable = false;
            Show(card.Owner(), "lock", false);
            card.SetSelected(false);
            continue;
        }
        const PickSkin& skin = skins[i];
        card.id = skin.skinId;
        card.usable = skin.unlocked;
        SetSprite(card.Owner(), "frame", skin.frame);
        // Each skin card carries the hero's own portrait; the frame, name and lock tell the skins
        // apart. `links` needs no test here, because a skin can only have come from it.
        SetSprite(card.Owner(), "portrait", links->look ? links->look(hero_).portrait : std::string());
        SetText(card.Owner(), "name", skin.name);
        Show(card.Owner(), "lock", !skin.unlocked);
        card.SetSelected(skin.skinId == skin_);
    }
    for (std::size_t i = places; i < skinCards_.size(); ++i) skinCards_[i]->Owner().SetActive(false);
}

// Both asks and acts: while the player is ready it gives the notice and answers true, and the
// caller must then change nothing. Without a `ready` source nothing is refused.
bool FBHeroManager::Refused() {
    if (!links || !links->ready || !links->ready()) return false;
    if (links->refuse) links->refuse();
    return true;
}

// The ready test comes first, so even a tap on a locked or empty card brings the notice while the
// player is ready.
void FBHeroManager::OnCardClick(FBPickCard& card) {
    if (Refused() || card.empty || !card.usable) return;
    if (!card.isSkin) {
        if (card.id == hero_) return;
        SelectHero(card.id, /*byPlayer=*/true);
        // The ring is redrawn from hero_, which SelectHero has just set.
        for (FBPickCard* c : heroCards_) c->SetSelected(c->id == hero_);
        return;
    }
    if (card.id == skin_ || !links->requestSkin) return;
    // Copied because hero_, and the id this reused card holds, may change before the reply
    // arrives.
    const int32_t hero = hero_, skin = card.id;
    // The backend decides: the ring moves once it confirmed the skin, for the hero it was asked for.
    links->requestSkin(hero, skin, [this, hero, skin] {
        // The player has moved to another hero meanwhile, so the panel and the party are left as
        // they are.
        if (hero != hero_) return;
        skin_ = skin;
        for (FBPickCard* c : skinCards_) c->SetSelected(!c->empty && c->id == skin_);
        // Read when the reply arrives, so a skill changed during the wait is not put back to the
        // old one.
        const std::array<int32_t, 2> skills = links->battleSkills ? links->battleSkills(hero) : std::array{1, 2};
        if (links->choose) links->choose(hero, skills[0], skills[1], skin);
    });
}

std::array<int32_t, 2> FBHeroManager::PickedSkills() const {
    return links && links->battleSkills ? links->battleSkills(hero_) : std::array<int32_t, 2>{1, 2};
}

// Any slot other than 1 counts as slot 0.
void FBHeroManager::OnClickSkill(int slot) {
    if (Refused() || !links || !links->openSkills) return;
    links->openSkills(*this, slot == 1 ? 1 : 0);
}

std::vector<PickSkill> FBHeroManager::SkillChoices() const {
    return links && links->skillChoices ? links->skillChoices() : std::vector<PickSkill>{};
}

// With skills {3, 7}, putting 5 in slot 1 saves 7 -> 5 and then chooses {3, 5}. Asking for 3 or 7
// in either slot answers false, so the two slots never come to hold the same skill through here.
bool FBHeroManager::ChangeSkill(int slot, int32_t skillType) {
    if (Refused()) return false;
    std::array<int32_t, 2> skills = PickedSkills();
    if (skills[0] == skillType || skills[1] == skillType) return false;
    int32_t& place = skills[slot == 1 ? 1 : 0];
    // `place` still holds the old skill here, which saveSkill needs to know what to replace; it is
    // overwritten only afterwards. The save also has to precede ShowPicked, which reads the pair
    // anew through battleSkills.
    if (links->saveSkill) links->saveSkill(hero_, place, skillType);
    place = skillType;
    if (links->choose) links->choose(hero_, skills[0], skills[1], skin_);
    ShowPicked();
    return true;
}

// Makes the hero the pick together with its saved skin and battle skills, and passes all of them
// on in one choose call. LoadData passes false for byPlayer because it draws the picked hero
// itself once everything is settled.
void FBHeroManager::SelectHero(int32_t heroType, bool byPlayer) {
    hero_ = heroType;
    skin_ = links->selectedSkin ? links->selectedSkin(heroType) : 0;
    const std::array<int32_t, 2> skills = links->battleSkills ? links->battleSkills(heroType) : std::array{1, 2};
    if (links->choose) links->choose(heroType, skills[0], skills[1], skin_);
    if (byPlayer) ShowPicked();
}

void FBHeroManager::ShowPicked() {
    Engine::Object& picked = Part(Owner(), "heroes/picked");
    SetText(picked, "name", links->look ? links->look(hero_).name : std::string());
    const std::array<int32_t, 2> skills = PickedSkills();
    SetSprite(picked, "skill0/icon", links->skillIcon ? links->skillIcon(skills[0]) : std::string());
    SetSprite(picked, "skill1/icon", links->skillIcon ? links->skillIcon(skills[1]) : std::string());
}

// Changes the look only; taps are turned away by Refused(). The group's alpha dims the whole
// panel, and the grey effect is set on each card made so far.
void FBHeroManager::SetAvailable(bool available) {
    Engine::UiGroup* group = Owner().Get<Engine::UiGroup>();
    (group ? *group : Owner().Add<Engine::UiGroup>()).alpha = available ? 1.0f : 0.6f;
    for (FBPickCard* card : heroCards_) Grey(card->Owner(), !available);
    for (FBPickCard* card : skinCards_) Grey(card->Owner(), !available);
}

// ---- the run's sources

namespace {

// Maps a skin's rarity to the hero rarity whose frame it borrows: event skins share the legendary
// frame, and default skins the common one.
int32_t FrameRarityOf(SkinRare rare) {
    switch (rare) {
        case SkinRare::EPIC:
            return static_cast<int32_t>(Rare::EPIC);
        case SkinRare::LEGENDARY:
        case SkinRare::EVENT:
            return static_cast<int32_t>(Rare::LEGENDARY);
        case SkinRare::DEFAULT:
        case SkinRare::COMMON:
            break;
    }
    return static_cast<int32_t>(Rare::COMMON);
}

}  // namespace

// `user` and `gameData` must not be null. The callbacks keep hold of the user, the tables, the
// party and the reply scope themselves, so all of these must outlive the returned links. The
// `sources` struct may go, since its members are copied.
LobbyPickLinks MakeLobbyPickLinks(const LobbyPickSources& sources, PartyLobby& party, Backend::ReplyScope& owner) {
    LobbyPickLinks links;
    ApplicationUser& user = *sources.user;
    GameDataConfig& data = *sources.gameData;
    links.heroes = [&user, &data] {
        std::vector<PickHero> heroes;
        // Inactive heroes are left out altogether; locked ones are listed with playable false.
        for (const HeroItemConfig& hero : data.heroDataConfig.listHeroItemConfigs)
            if (hero.IsActive)
                heroes.push_back({.heroType = hero.heroType,
                                  .rarity = static_cast<int32_t>(hero.heroRare),
                                  .playable = user.CheckHeroCanUsing(hero.heroType)});
        return heroes;
    };
    links.look = sources.look;
    links.skillIcon = sources.skillIcon;
    PartyLobby* lobby = &party;
    links.battleSkills = [&user, &data, lobby](int32_t hero) {
        // The mode is asked at each call, so a change of the party's mode shows at the next read.
        // Without a party the ranked pair is used.
        const GameMode mode = lobby && lobby->Party() ? lobby->Party()->gameMode() : GameMode::RANKED;
        return data.heroDataConfig
            .SkillBattle(hero, mode, [&user](int32_t skill) { return user.CanPlayBattleSkill(skill); })
            .value_or(std::array<int32_t, 2>{1, 2});
    };
    // `texts` points to the pointer in use, so a change of texts is picked up at the next call. A
    // skin name without a text comes out empty.
    links.skins = [&data, texts = sources.texts, frame = sources.rarityFrame](int32_t hero) {
        std::vector<PickSkin> skins;
        for (const SkinConfigInfo& skin : data.skinConfig.GetAllSkinInfoOfHero(hero))
            skins.push_back({.skinId = skin.skinId,
                             .name = texts && *texts ? (*texts)->Text(skin.skinName).value_or("") : "",
                             .frame = frame ? frame(FrameRarityOf(skin.skinRare)) : std::string(),
                             .unlocked = IsDefaultSkin(skin.skinId) || data.skinConfig.CheckSkinIsUnlock(skin.skinId)});
        return skins;
    };
    UserInGameHeroInfoManager* choices = sources.heroChoices;
    links.selectedSkin = [choices](int32_t hero) { return choices ? choices->GetSelectingSkinByHero(hero) : 0; };
    links.requestSkin = [&data, &owner, choices, events = sources.events, service = sources.service](
                            int32_t hero, int32_t skin, std::function<void()> done) {
        // Nothing is asked and `done` does not run, so the ring stays on the old skin.
        if (!events || !service) return;
        RequestSelectedSkin(data.skinConfig, *events, *service, owner, hero, skin,
                            [choices, hero, skin, done = std::move(done)] {
                                // The choice is saved before `done` runs and whatever hero the
                                // panel shows by then, so a skin confirmed late is still found
                                // when its hero is picked again.
                                if (choices) {
                                    choices->SetSelectingSkinByHero(hero, skin);
                                    choices->Save();
                                }
                                if (done) done();
                            });
    };
    links.currentHero = [&user] { return user.GetMainPlayer().heroUsing; };
    links.choose = [&user, lobby](int32_t hero, int32_t s1, int32_t s2, int32_t skin) {
        // The next match is played with it, as the lobby shows it.
        user.GetMainPlayer().ChangeInfoGame(hero, s1, s2, skin);
        if (lobby) lobby->ChangeHero(hero, s1, s2, skin);
    };
    links.skillChoices = [&user, lobby, texts = sources.texts, icon = sources.skillIcon] {
        const LocalizationMgr* words = texts ? *texts : nullptr;
        const GameMode mode = lobby && lobby->Party() ? lobby->Party()->gameMode() : GameMode::RANKED;
        std::vector<PickSkill> skills;
        for (const auto& [type, model] : user.DicSkillDataModel()) {
            if (!model) continue;
            PickSkill skill{.skillType = type,
                            .name = model->Config().StrSkillName(words),
                            .icon = icon ? icon(type) : std::string(),
                            .usable = model->IsCanSellect(),
                            .level = {}};
            // The lock is tested before the mode, so a skill not unlocked reads as trial or locked
            // even in a custom battle. An unlocked skill at level 4, below its top, reads "Lv 4"
            // in ranked and the top-level text in custom.
            if (!model->IsUnlock()) {
                skill.level = model->IsTrial() ? LocalizeRudMgr::GetWork(words, ELRud::UH_TRIAL)
                                               : LocalizeZelMgr::GetWork(words, ELZel::FB_SKILL_CHANGE_LOCKED);
            } else if (mode == GameMode::CUSTOM_MODE || model->IsLevelMax()) {
                // A custom battle plays every skill at its top level.
                skill.level = LocalizeZelMgr::GetWork(words, ELZel::FB_SKILL_MAX_LEVEL);
            } else {
                skill.level = fmt::format("Lv {}", model->DtPlayerSkill().level);
            }
            skills.push_back(std::move(skill));
        }
        return skills;
    };
    links.saveSkill = [&user, choices, lobby](int32_t hero, int32_t oldSkill, int32_t newSkill) {
        // The hero's table row and model take the pair; the hero's choices keep it for the party's mode.
        const std::optional<std::array<int32_t, 2>> skills = user.ChangeHeroSkill(hero, oldSkill, newSkill);
        // No pair back means there is nothing to keep, so the saved choices stay untouched.
        if (!skills || !choices) return;
        const GameMode mode = lobby && lobby->Party() ? lobby->Party()->gameMode() : GameMode::RANKED;
        choices->SetSkillsByHero(hero, mode, *skills);
        choices->Save();
    };
    links.openSkills = sources.openSkills;
    links.ready = [lobby] { return lobby && lobby->IsReady(); };
    links.refuse = [lobby] {
        if (lobby) lobby->RefuseWhileReady();
    };
    return links;
}

}  // namespace Game
