/*
 * Fills the detail popup from one result card and looks after two things borrowed from outside:
 * the hero's model and the popup's entry on the back-key stack. OnShow takes both and writes the
 * card into the layout; OnClickClose gives both back. OnUpdate asks for the back key and closes
 * through that same method, so both ways out clean up alike.
 */
#include "client/match/gameover/battle_end/player_info_battle.h"

#include <algorithm>

#include "client/match/controls/joysticks/joy_skill_manager.h"
#include "client/ui_kit/screens/back_key_panels.h"
#include "client/ui_kit/utils.h"
#include "platform/base/text_format.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/time/time.h"

namespace Game {

// Falls back to the key itself when no lookup is set or the lookup has no words for it, so a text
// is not left blank.
std::string PlayerInfoBattle::Words(std::string_view key) const {
    std::optional<std::string> words = text ? text(key) : std::nullopt;
    return words.value_or(std::string(key));
}

void PlayerInfoBattle::OnShow(const ResultCard& data) {
    // A popup shown again without a close still holds the last hero; it goes back first, since
    // transModel is overwritten below.
    DespawnModel();
    data_ = data;
    Owner().SetActive(true);
    if (panels) panels->PushUIPanel(*this);
    txtPlayerName->SetText(data.name);
    txtLevelInGame->SetText(Base::FormatText(Words("BE_LV_EXP_COLLECT"), data.level, data.exp));
    // A player whose profile did not come with the match has no avatar, profile level, league place or guild
    // line.
    const std::optional<CardProfile>& profile = data.profile;
    for (Engine::Object* part : {&imgAvatar->Owner(), &txtLevelProfile->Owner(), &txtClan->Owner(), objMedal.Get()})
        part->SetActive(profile.has_value());
    if (profile) {
        txtLevelProfile->SetText(Base::FormatText(Words("PP_LEVEL"), profile->level));
        txtClan->SetText(Words("GM_NoGuild"));
        if (!profile->avatarSprite.empty()) imgAvatar->SetSprite(profile->avatarSprite);
        // An empty name skips SetSprite, and a false answer from it hides the frame too; the medal
        // follows the same rule.
        imgAvatarFrame->Owner().SetActive(!profile->frameSprite.empty() &&
                                          imgAvatarFrame->SetSprite(profile->frameSprite));
        imgMedal->Owner().SetActive(!profile->medalSprite.empty() && imgMedal->SetSprite(profile->medalSprite));
        txtTrophies->SetText(std::to_string(profile->arenaTrophies));
        txtRank->SetText(profile->division);
    }
    txtKillCount->SetText(std::to_string(data.kills));
    txtDeadCount->SetText(std::to_string(data.deaths));
    txtSupportCount->SetText(std::to_string(data.assists));
    txtStarCount->SetText(std::to_string(data.stars));
    txtSuperStarCount->SetText(Words(data.superStar ? "BE_YES" : "BE_NO"));
    txtDealDamage->SetText(Utils::FormatUnitInteger(ServicesOr(services).Texts(), data.damage));

    // A skill without an icon keeps the template's picture.
    auto icon = [](Engine::Ref<Engine::UiImage>& image, int32_t skill) {
        image->SetSprite(JoySkillManager::IconSprite(static_cast<Lockstep::SkillType>(skill)));
    };
    icon(imgFury, data.skillFury);
    icon(imgSkill1, data.skill1);
    icon(imgSkill2, data.skill2);

    if (spawnModel) transModel = Engine::Ref<Engine::Object>(spawnModel(data.heroType, data.skinId, *positionModel3D));

    // Badges are set on or off alike, so one lit for the player shown before goes out.
    auto holds = [&data](ECollection title) {
        return std::find(data.titles.begin(), data.titles.end(), title) != data.titles.end();
    };
    badgeMvp->SetActive(holds(ECollection::MVP));
    badgeTeamMvp->SetActive(holds(ECollection::TEAMMVP));
    badgeSerialKiller->SetActive(holds(ECollection::SERIALKILLER));
    badgeRockStar->SetActive(holds(ECollection::ROCKSTAR));
    badgeNanny->SetActive(holds(ECollection::NANNY));
}

void PlayerInfoBattle::OnClickClose() {
    DespawnModel();
    Owner().SetActive(false);
    if (panels) panels->PopUIPanel(*this);
}

void PlayerInfoBattle::OnUpdate() {
    if (panels && panels->IsPressedBackButton(this, GetTime().Frame())) OnClickClose();
}

// Clearing the reference makes a repeated call harmless, so callers need not ask whether a model
// stands.
void PlayerInfoBattle::DespawnModel() {
    if (transModel && despawnModel) despawnModel(*transModel);
    transModel = nullptr;
}

}  // namespace Game
