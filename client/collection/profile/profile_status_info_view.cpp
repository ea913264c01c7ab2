/*
 * Fills the seven statistics labels from one match record, each through the same small formatter,
 * so a further call simply overwrites the texts.
 */
#include "client/collection/profile/profile_status_info_view.h"

#include "client/data/localization/localization_mgr.h"
#include "client/data/localization/text_keys.h"
#include "platform/base/text_format.h"

namespace Game {

void ProfileStatusInfoView::SetData(const Protocol::PlayerMatchInfo& info) {
    const LocalizationMgr* texts = ServicesOr(services).Texts();
    // The colour tag wraps the count alone: a caption "Wins" with 12 becomes "Wins:
    // <color=#00DAE8>12</color>".
    const auto row = [texts](Engine::UiText& label, ELRud caption, int32_t count) {
        label.SetText(
            Base::FormatText("{0}: <color=#00DAE8>{1}</color>", LocalizeRudMgr::GetWork(texts, caption), count));
    };
    row(*txtVictory, ELRud::PP_VICTORY, info.win);
    row(*txtHero, ELRud::PP_HERO, info.heroCount);
    row(*txtStreak, ELRud::PP_STREAK, info.winStreak);
    row(*txtHeroSkin, ELRud::PP_HERO_SKIN, info.skinCount);
    row(*txtMVP, ELRud::PP_MVP, info.mvp);
    row(*txtSkill, ELRud::PP_SKILL, info.skillCount);
    row(*txtTrippleKill, ELRud::PP_TRIPLE_KILL, info.tripleKill);
}

}  // namespace Game
