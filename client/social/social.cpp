/*
 * Builds the social feature from its needs and ties in the matching wait screen.
 * AddSocialScreenTypes registers the screen's type with the layouts, and TakeMatchingWait keeps
 * the component of a made object and hides it.
 */
#include "client/social/social.h"

#include "client/ui_kit/screen_type.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/ui/layout/layout_types.h"

namespace Game {

namespace {

BotDataDriven DefaultBotData() {
    BotDataDriven data;
    data.LoadConfig(BotDataDriven::DefaultRows());
    return data;
}

}  // namespace

// Members initialise in declaration order, so botData_ must be declared before bots_, which takes
// it.
SocialFeature::SocialFeature(SocialNeeds needs)
    : otherPlayers_(std::move(needs.localPlayerId)),
      botData_(DefaultBotData()),
      bots_(botData_, BotSkillBook{}, needs.botSeed) {
    bots_.SetHeroLevelMax(std::move(needs.heroLevelMax));
    bots_.SetAvatars(std::move(needs.avatars));
}

void SocialFeature::TakeMatchingWait(Engine::Object& made) {
    matchingWait_ = Engine::Ref<MatchingTimeLeft>(made.Require<MatchingTimeLeft>());
    made.SetActive(false);
}

void AddSocialScreenTypes(Engine::LayoutTypes& types, const ScreenServices& services) {
    AddScreenType<MatchingTimeLeft>(types, "MatchingTimeLeft", services.ui);
}

}  // namespace Game
