// What the app hands the party feature, from the run's services and the other features.
#include "client/party/wiring/party_wiring.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

#include "client/app/run_managers.h"
#include "client/app/wiring_helpers.h"
#include "client/audio/audio_manager.h"
#include "client/backend/backend_manager.h"
#include "client/backend/logins/account_manager.h"
#include "client/collection/collection.h"
#include "client/home/tab_home.h"
#include "client/loading/loading_feature.h"
#include "client/match/controls/joysticks/joy_skill_manager.h"
#include "client/match/gameover/battle_end/go_item_player_result.h"
#include "client/match/match_feature.h"
#include "client/match/room/realtime_manager.h"
#include "client/party/party_feature.h"
#include "client/social/social.h"
#include "client/ui_kit/dialog/dialog_system.h"
#include "client/ui_kit/popups/confirm_mgr.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "client/ui_kit/utils.h"
#include "platform/base/enum_names.h"

namespace Game {

// The party lobby on the backend, opened by the home screen's battle button, with its popups, and the two roads
// out of it: a local match by the start rule, or the match the backend found.
template <>
PartyNeeds GameApp::NeedsOf<PartyNeeds>() {
    // Most callbacks hold `this` and read the user, the texts and the managers when called, so
    // they follow changes made after the wiring. The parties, the other players and the cosmetics
    // are taken by reference right now and without a check, so the social and collection features
    // must already exist when this runs and must outlive what it returns.
    return PartyNeeds{
        .lobby =
            PartyLobbyNeeds{
                .service = &backendService_,
                .parties = &features_.Get<SocialFeature>().Parties(),
                .localMember =
                    [this] {
                        // Built anew at each call, so the member handed to the lobby has the hero,
                        // skin, skills and trophies of that moment. Fields not set here keep
                        // PartyMember's defaults.
                        const MainPlayer& player = user_->GetMainPlayer();
                        PartyMember me;
                        me.id = user_->MainPlayerId();
                        me.displayName = player.playerName;
                        me.heroUsing = static_cast<Lockstep::HeroType>(player.heroUsing);
                        // Keeps the last two decimal digits, so a non-negative value ends up in 0
                        // to 99 and fits the byte: 1203 becomes 3. Without the remainder the cast
                        // would wrap 1203 to 179.
                        me.skinUsing = static_cast<uint8_t>(player.skinUsing % 100);
                        me.skillOne = static_cast<Lockstep::SkillType>(player.skillOne);
                        me.skillTwo = static_cast<Lockstep::SkillType>(player.skillTwo);
                        me.level = player.level;
                        me.arena = player.arena;
                        me.star = player.star;
                        me.avatar = player.avatar;
                        // This is the player's total, not the per-mode matchmaking value that
                        // `trophies` below returns; the two are not interchangeable.
                        me.trophies = player.totalTrophie;
                        return me;
                    },
                .battles = [this] { return user_->GetMainPlayer().playerMatch.battle; },
                // The player's matchmaking value in the mode: its trophies moved by its matching count and collection.
                .trophies = [this](GameMode mode,
                                   const std::string& eventId) { return user_->GetMyTrophie(mode, eventId); },
                .playLocal = [this](Lockstep::InGameMode mode) { Matches().PlayLocal(mode); },
                .playOnline = [this](const OnlineParty& party,
                                     Lockstep::InGameMode mode) { Matches().PlayOnline(party, mode); },
                .notice =
                    [this](ELZel key) {
                        // Printed before the popup manager is looked up, so the notice leaves a
                        // trace even when there is no manager to show it. The key's name is
                        // printed, not its translation, which keeps the output the same in every
                        // language.
                        std::printf("party: notice %s\n", std::string(Base::EnumToString(key)).c_str());
                        // Flushed at once, because stdout is usually buffered when it goes to a
                        // pipe or a file, and the line would otherwise show up late.
                        std::fflush(stdout);
                        if (ConfirmMgr* confirm = ExistingRunManager<ConfirmMgr>())
                            confirm->PushNoti(LocalizeZelMgr::GetWork(textsInUse_, key));
                    },
                .toast =
                    [](const std::string& text) {
                        // The text arrives ready to show, so unlike `notice` it needs no lookup in
                        // the texts. With no manager it is dropped without a printed line.
                        if (ConfirmMgr* confirm = ExistingRunManager<ConfirmMgr>()) confirm->PushNoti(text);
                    },
                // The pings the connection monitor measured to the realtime nodes from the menus, the lobby included.
                .bestRegions =
                    [this] {
                        // The match feature may be absent, hence Find and the test. The caller
                        // then gets an empty list and must cope with having no regions.
                        auto* matches = features_.Find<MatchFeature>();
                        return matches ? matches->Regions().GetListBestRegion() : std::vector<RegionDataInfo>{};
                    },
                .drawSeconds = nullptr,

                .playerOffline =
                    [this](const std::string& playerId) {
                        features_.Get<SocialFeature>().OtherPlayers().UpdateOtherPlayerStatus(playerId,
                                                                                              PlayerStatus::OFFLINE);
                    },
                .changeStatus = [this](PlayerStatus status) { user_->ChangeStatus(status, true); },
                .seasonSecondsLeft = [this]() -> std::optional<int32_t> {
                    // None, not zero, during the tutorial or play on local data: a caller can thus
                    // tell that no season limit applies from a season with no time left.
                    if (accounts_->IsPlayingTutorial || accounts_->CheckPlayingFakeOrDataLocal()) return std::nullopt;
                    return user_->GetDurationSeason();
                },
                .eventSecondsLeft = [this](const std::string& eventId) -> std::optional<int32_t> {
                    const auto& events = user_->DicActiveSpecialEvents();
                    auto event = events.find(eventId);
                    // An event that is not among the active ones has no known end, which is
                    // reported as none and not as zero seconds.
                    if (event == events.end()) return std::nullopt;
                    // The fraction of the server time is dropped before subtracting, so a started
                    // second still counts as left: with an expiry of 1000 and a time of 940.7 the
                    // result is 60, where casting the plain difference would give 59. The result
                    // is not clamped, so an event still listed after its expiry gives a negative
                    // number, such as -5 at a time of 1005.
                    return static_cast<int32_t>(event->second.expireTime - std::trunc(user_->ServerTime()));
                },
                .formatDuration = [this](int32_t seconds) { return Utils::ToStringTime(textsInUse_, seconds); },
                // The party feature closes the lobby's popup once an answer has left the party.
                .dialog =
                    [this](EDialogType type, const std::vector<std::string>& params, std::function<void()> ok) {
                        // One handler is set here; the form with a yes and a no is `question`
                        // below.
                        RunManager<DialogSystem>(scene_).ShowDialog(type, params).SetEvent(std::move(ok));
                    },
                .sound =
                    [](LobbySound sound) {
                        // Looked up for each sound, so the lobby goes silent rather than failing
                        // while no audio manager exists.
                        AudioManager* audio = ExistingRunManager<AudioManager>();
                        if (!audio) return;
                        // There is no default case: a LobbySound added without a case of its own
                        // would compile and play nothing.
                        switch (sound) {
                            case LobbySound::Opened:
                                audio->PlayFX(MenuSfxType::snd_vo_annoucer_getready);
                                audio->PlayPartyMusic();
                                break;
                            case LobbySound::SearchStarted:
                                // This announcement can still be speaking when the player cancels,
                                // which is why SearchCancelled stops the announcements.
                                audio->PlayAnnouncement(AnnouncerType::PREPARE_BATTLE);
                                audio->StopAllRoutines();  // the lobby's loop must not come over the search's tune
                                audio->PlayMusic(MenuMusicType::snd_music_matching, true, true);
                                break;
                            case LobbySound::FindPressed:
                                audio->PlayFX(MenuSfxType::snd_gui_touch_battle_02);
                                break;
                            case LobbySound::MemberJoined:
                                audio->PlayFX(MenuSfxType::snd_gui_playerjoin_01);
                                break;
                            case LobbySound::CustomMemberJoined:
                                audio->PlayFX(MenuSfxType::snd_gui_playerjoin_02);
                                break;
                            case LobbySound::Ready:
                                audio->PlayFX(MenuSfxType::snd_gui_readybtn);
                                break;
                            case LobbySound::ReadyTakenBack:
                                audio->PlayFX(MenuSfxType::snd_gui_readybtn_cancel);
                                break;
                            case LobbySound::SearchCancelled:
                                // Cuts off the search's announcement first, then the preparation
                                // loop takes over from the matching music that SearchStarted put
                                // on.
                                audio->StopAllAnnoucements();
                                audio->PlayMusic(MenuMusicType::snd_preparebattle_loop, true, true);
                                break;
                            case LobbySound::Refused:
                                audio->PlayFX(MenuSfxType::snd_gui_unableaction);
                                break;
                        }
                    },
                .question =
                    [this](EDialogType type, const std::vector<std::string>& params, std::function<void()> yes,
                           std::function<void()> no) {
                        // Both answers get their handler in one call, yes first and no second;
                        // swapping them would reverse the player's choice.
                        RunManager<DialogSystem>(scene_)
                            .ShowDialog(type, params)
                            .SetEvent(std::move(yes), std::move(no));
                    },
                .regionPing =
                    [this](int32_t region) {
                        auto* matches = features_.Find<MatchFeature>();
                        // Zero is also the answer when there is no match feature, so a zero from
                        // here is not proof of a fast link.
                        return matches ? matches->Network().GetLatencyByRegionCode(
                                             static_cast<Realtime::RegionCode>(region))
                                       : 0;
                    },
                .changeRegion =
                    [this](int32_t region) {
                        // Without a realtime link there is nothing to move, and the request is
                        // dropped without telling the caller.
                        if (RealtimeManager* link = Matches().Link())
                            link->ChangeRegion(static_cast<Realtime::RegionCode>(region));
                    },
                .realtimeSettled =
                    [this] {
                        const RealtimeManager* link = Matches().Link();
                        // A missing link counts as settled. Reporting it as unsettled would keep a
                        // caller that waits for the link waiting for something that may not come.
                        return !link || link->IsSettled();
                    },
                .playingDataLocal = [this] { return accounts_->CheckPlayingFakeOrDataLocal(); },
                .connectedRegion =
                    [this] {
                        RealtimeManager* link = Matches().Link();
                        // kRegionNone stands for having no link at all, so callers must handle it
                        // apart from the real region codes.
                        return link ? static_cast<int32_t>(link->CurrentRegion()) : Protocol::kRegionNone;
                    },
                .errorOccurred = [this] { RunManager<DialogSystem>(scene_).DialogErrorOccured(); },
                // The party feature's own: the run's inMenu below, and its popups' way home.
                .inMenu = {},
                .goHome = {}},
        .screens = *screens_,
        .loadPopup = [this](Engine::Object& parent, const std::string& path) -> Engine::Object& {
            return layouts_->LoadPopup(parent, path);
        },
        .user = *user_,
        .gameData = *gameData_,
        .heroChoices = *heroChoices_,
        .otherPlayers = features_.Get<SocialFeature>().OtherPlayers(),
        .events = backend_->gsEventConfig,
        .texts = &textsInUse_,
        .heroIcon =
            [icons = HeroIcons(gameData_, bundleManager_)](int32_t heroType) {
                // The lookup was built once during the wiring and is kept inside this callback. It
                // supplies the portrait and the rarity frame; the name stays empty, so whoever
                // needs it has to take it from elsewhere.
                const HeroIcon icon = icons(heroType);
                return LobbyHero{.name = {}, .portrait = icon.portrait, .frame = icon.rarityFrame};
            },
        .skillIcon = [](int32_t skill) { return JoySkillManager::IconSprite(static_cast<Lockstep::SkillType>(skill)); },
        .rarityFrame = [](int32_t rare) { return RarityFrameSprite(static_cast<Rare>(rare)); },
        .avatarSprite = [&cosmetics = features_.Get<CollectionFeature>().Cosmetics()](
                            int32_t avatar) { return cosmetics.GetAvatarSpriteById(avatar); },
        .dressHero = MenuHeroDresser(bundles_),
        .now = [this] { return scene_.GetTime().RealTime(); },
        .tip =
            [this] {
                auto* loading = features_.Find<LoadingFeature>();
                // Three things can be missing: the feature, its tip hook, or a tip to return. The
                // hook is tested before the call because calling an empty std::function throws.
                // The first two cases give an empty string, which the caller has to accept as no
                // tip.
                return loading && loading->Screen().nextTip ? loading->Screen().nextTip() : std::string();
            },
        .toast =
            [](const std::string& text) {
                if (ConfirmMgr* confirm = ExistingRunManager<ConfirmMgr>()) confirm->PushNoti(text);
            },
        .inMenu = [this] { return !Matches().Busy(); },
        .openChat =
            [this] {
                // The popup's presence is asked first and remembered, since it decides both what
                // the player sees and what is printed below.
                const bool shown = screens_->HasPopup(TabHome::kChatPopup);
                if (shown) {
                    screens_->ShowPopup(TabHome::kChatPopup);
                } else if (textsInUse_) {
                    // Stands in for a missing chat popup. If the texts have no such entry, the key
                    // itself is shown, so the toast is not blank. With no texts in use there is no
                    // toast, yet the line below still prints "coming".
                    screens_->ShowToastSetSuccess(textsInUse_->Text("UH_COMING_SOON").value_or("UH_COMING_SOON"));
                }
                std::printf("party: chat %s\n", shown ? "opened" : "coming");
                std::fflush(stdout);
            },
        .openProfile =
            [this](const std::string& playerId) {
                auto* collection = features_.Find<CollectionFeature>();
                // The feature is tested before the call, and the result is false both when it is
                // absent and when it declines to ask. The printed line gives the same wording for
                // the two cases, so it cannot tell them apart.
                const bool asked = collection && collection->ShowOtherPlayerProfile(playerId);
                std::printf("party: profile of %s %s\n", playerId.c_str(), asked ? "asked" : "not asked: no server");
                std::fflush(stdout);
            }};
}

}  // namespace Game
