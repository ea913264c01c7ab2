/*
 * Runs the unlock announcements from the player data through to the popups on screen. Adding
 * enough cards makes the player own a hero or skill and puts it in an unlock queue;
 * CheckAndShowAllUnlock then works through the queues with the announcer, which opens popups by
 * name on the screen manager. Closing one popup with its OK button brings the next, heroes before
 * skills, and the completion callback runs after the last. The constructor therefore has to
 * register the popups and set the announcer before a test starts the announcements.
 */
#include "client/collection/unlock_popups.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "client/app/screen_types.h"
#include "client/data/localization/localization_mgr.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_image.h"
#include "tests/client/match/interface_world.h"

namespace Game {
namespace {

namespace fs = std::filesystem;

// The popup layer and the two unlock popups of the built content on the game's canvas, over a player of the
// shipped tables who has just come to own two heroes and a skill.
class UnlockPopupsTest : public ::testing::Test, protected GameTest::InterfaceWorld {
protected:
    UnlockPopupsTest() {
        AddScreenTypes(types, services.screen);
        const fs::path files = fs::path(FRACAS_CONTENT_BUNDLES).parent_path() / "files";
        // No language is stored and a choice is not saved, so the texts come out in English and
        // the titles below can be compared literally.
        localization.emplace(std::map<Language, fs::path>{{Language::English, files / "texts" / "en.json"}},
                             LanguagePreference{[] { return std::optional<int32_t>(); }, [](int32_t) {}},
                             Language::English);
        localization->LoadData();
        services.texts = &*localization;
        config = GameDataConfig::Load(files / "tables");
        user.SetConfig(&config);
        user.SetTexts(&*localization);
        // The player starts with no records of heroes or skills. Their models can still be asked
        // for, which the lines that add cards depend on.
        user.AddHeroesData({});
        user.AddSkillsData({});
        screens = &Load("popups", interfaceRoot).Require<UIScreenManager>();
        for (const char* name : {PUnlockHero::kPopupName, PUnlockSkill::kPopupName})
            screens->RegisterPopup(
                name, [this, name](Engine::Object& parent) -> Engine::Object& { return Load(name, parent); });
        // The same icon is given for whichever hero is asked, so the test expects the fox portrait
        // for hero 3.
        user.unlockAnnouncer = MakeUnlockAnnouncer(*screens, [](int32_t) {
            return HeroIcon{.portrait = "ui/icons/avatars/fox", .rarityFrame = "ui/icons/rarity/epic"};
        });
        // Exactly the cards needed are added, which is enough to unlock. Hero 3 comes before hero
        // 1 on purpose: the test finds 3 announced first, so the order is that of unlocking and
        // not of ids.
        for (int32_t hero : {3, 1}) user.AddCardForHero(hero, user.GetHeroDataModel(hero)->CardNeedUpgrade());
        user.AddCardForSkill(1, user.GetSkillCardModel(1)->CardNeed());
    }
    // The localization is a member of this class and is destroyed before the base, whose services
    // point to it. Clearing the pointer here keeps the base from holding a dangling one during its
    // own teardown.
    ~UnlockPopupsTest() override { services.texts = nullptr; }

    PopupBase* Front() const { return screens->GetTopPopup(); }
    // Needs an open popup, as Front is used without a check. The time played afterwards lets the
    // popup close and the next one come to the front.
    void TapOk() {
        Front()->Owner().Find("panel/btnOk")->Require<Engine::UiButton>().clicked.Emit();
        Play(0.3);
    }

    std::optional<LocalizationMgr> localization;
    GameDataConfig config;
    ApplicationUser user{[] { return 0.0; }, Rules::ProfileLevels{}};
    UIScreenManager* screens = nullptr;
};

TEST_F(UnlockPopupsTest, EachNewHeroAndSkillIsAnnouncedInTurnUntilOkClosesTheLast) {
    int completed = 0;
    // Counts the completions, so that both an early call and a repeated one would show.
    user.CheckAndShowAllUnlock([&] { ++completed; });
    Play(0.3);
    const std::string heroName =
        LocalizeRudMgr::GetWork(&*localization, user.GetHeroDataModel(3)->HeroConfig().NameKey());
    auto* hero = dynamic_cast<PUnlockHero*>(Front());
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->Title(), "New hero: " + heroName + "!");
    EXPECT_TRUE(screens->IsDimmed());
    EXPECT_EQ(hero->Owner().Find("panel/glow/imgFrame/imgHero")->Require<Engine::UiImage>().texture,
              sprites.Find("ui/icons/avatars/fox"));
    Screenshot("unlock_hero.png");

    TapOk();
    ASSERT_NE(dynamic_cast<PUnlockHero*>(Front()), nullptr) << "the second hero";
    TapOk();
    auto* skill = dynamic_cast<PUnlockSkill*>(Front());
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->Title(), "New skill: Shield!");
    EXPECT_EQ(skill->Owner().Find("panel/glow/imgSkillIcon")->Require<Engine::UiImage>().texture,
              sprites.Find("ui/icons/skills/shield"));
    Screenshot("unlock_skill.png");
    // The third and last popup is still open here: completion waits for its OK and not merely for
    // the queues' last entry to be shown.
    EXPECT_EQ(completed, 0);
    TapOk();
    EXPECT_EQ(Front(), nullptr);
    EXPECT_EQ(screens->PopupCount(), 0u);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(user.queueHeroUnlock.empty() && user.queueSkillUnlock.empty());
}

}  // namespace
}  // namespace Game
