// What the home's screens and popups work with of the run, in three parts: the player's data and the tables,
// the mailbox, and the app's own moves (a battle from the home, the backend's gifts, the menu models). The app
// fills one for the run; a component a layout makes is handed it before its hooks run. Every entry answers at
// the moment it is asked; one left empty answers none.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/backend/requests/rewards/daily_key_request.h"
#include "client/backend/requests/rewards/gift_code_request.h"
#include "client/backend/requests/rewards/streamer_gift_request.h"
#include "client/data/player/records/event_records.h"
#include "client/data/save/game_modes.h"
#include "client/data/shop/shop_pack_type.h"
#include "platform/base/signal.h"
#include "protocol/home_records.h"

namespace Engine {
class Animator;
class Object;
class Preferences;
class UiModel;
}  // namespace Engine

namespace Game {

class ApplicationUser;
class GameDataConfig;
class GraphicsManager;
class MailBox;
class UserStatusDataManager;

// What the home tab keeps from one visit to the next for the run; the home feature owns it.
struct HomeRunState {
    static constexpr float DELAY_FLY_BACK_FROM_BATTLE = 2.0f;
    static constexpr float DELAY_FLY_BACK_FROM_NO_BATTLE = 0.3f;
    // The wait before the next reward waves; a battle's reward screen asks for the longer one.
    float s_delayFly = DELAY_FLY_BACK_FROM_NO_BATTLE;
    // The shop's promotion comes up at most once a run of the game; a rejoin into a match holds it back too.
    bool shownPromoteDialog = false;
    // What the gift-code popup remembers between its openings: the failures in quick succession, the code last
    // sent and the code last redeemed.
    struct GiftCodeTries {
        int32_t failedAttempts = 0;
        std::string lastSentCode;
        std::string lastClaimSuccessCode;
    };
    GiftCodeTries giftCode;
};

// The player's data, the tables and the run's facts the home's screens show; each as it is when asked.
struct HomeData {
    std::function<ApplicationUser*()> user;
    std::function<UserStatusDataManager*()> status;
    std::function<GraphicsManager*()> graphics;
    std::function<const GameDataConfig*()> gameData;
    // The run plays on the tutorial's fake data or on local player data (no account yet).
    std::function<bool()> playingFakeOrLocal;
    // How many local battles open the modes and the account.
    std::function<int32_t()> countBattleDataLocal;
    // The game's version, as the loading screen shows it.
    std::function<std::string()> version;
    // The player level the daily quests open at.
    std::function<int32_t()> dailyQuestLevel;
    // A hero's portrait sprite; empty for a hero without one.
    std::function<std::string(int32_t heroType)> heroPortrait;
    // The sprite of the avatar the player wears, as the cosmetics table draws it; none without a table.
    std::function<std::optional<std::string>()> avatarSprite;
    // The sprite of the frame the player wears; none without a table or for a frame it does not draw.
    std::function<std::optional<std::string>()> avatarFrameSprite;
    // The backend client has read the loaded scene's data; empty means it has (no backend to wait for).
    std::function<bool()> loadedSceneData;
    // The remote configuration lets the home promote one of the shop's offers.
    std::function<bool()> shopPromotion;
    // The sprite of a skill type's icon.
    std::function<std::string(int32_t skillType)> skillIcon;
    // The home's state of the run; none for a screen shown without the feature.
    std::function<HomeRunState*()> runState;
    // The key-value preferences the settings keep their own values in.
    std::function<Engine::Preferences*()> preferences;

    ApplicationUser* User() const { return user ? user() : nullptr; }
    UserStatusDataManager* Status() const { return status ? status() : nullptr; }
    GraphicsManager* Graphics() const { return graphics ? graphics() : nullptr; }
    const GameDataConfig* GameData() const { return gameData ? gameData() : nullptr; }
    bool PlayingFakeOrLocal() const { return playingFakeOrLocal && playingFakeOrLocal(); }
    HomeRunState* RunState() const { return runState ? runState() : nullptr; }
    int32_t CountBattleDataLocal() const { return countBattleDataLocal ? countBattleDataLocal() : 3; }
};

// The run's mailbox and its changes.
struct HomeMail {
    std::function<MailBox*()> mailBox;
    // Listens to every change of the mailbox's list, as long as the subscription lives.
    std::function<Base::Subscription(std::function<void()> changed)> onMailChanged;

    MailBox* Mail() const { return mailBox ? mailBox() : nullptr; }
};

// What the home's screens ask of the rest of the run: layouts and hero models, a battle, the backend's gifts and
// the menus' tick.
struct HomeActions {
    // Builds the layout of that name under `parent`, its buttons sounding.
    std::function<Engine::Object&(const std::string& name, Engine::Object& parent)> load;
    // Dresses the model widget as the hero in that skin, standing idle; the animator it answers drives the
    // model and must live as long as it. None for a hero without a model.
    std::function<std::unique_ptr<Engine::Animator>(Engine::UiModel& model, int32_t heroType, int32_t skinId)>
        dressHero;
    // Dresses the model widget as the medal of an arena; false when the content holds none.
    std::function<bool(Engine::UiModel& model, int32_t arena)> dressMedal;
    // The home's battle button: a battle of that mode.
    std::function<void(GameMode gameMode, InGameMode inGameMode)> startBattle;
    // The home screen is up (the loading may end).
    std::function<void()> shown;
    // The home tab's first load of a visit: a new player on local data is given a name of its own, which the card
    // then shows; nothing for one named already, or online.
    std::function<void()> nameNewPlayer;
    // A menu visit's first showing of the home: the player's social data is asked for (nothing while the game
    // plays offline).
    std::function<void()> loadSocialData;
    // Claims the day's free keys of that kind from the backend: false when nothing was sent (none to claim, or
    // no backend); else `done` runs once with what the server paid.
    std::function<bool(DailyKeyKind kind, std::function<void(const DailyKeyOutcome&)> done)> claimDailyKeys;
    // Claims the gift of the streamer's link the game was opened with, once: false when no link waits (or there is
    // no backend); else the link is used up and `done` runs once with the server's answer and the streamer the
    // link named.
    std::function<bool(std::function<void(const StreamerGiftOutcome& outcome, const std::string& streamerId)> done)>
        claimStreamerGift;
    // Claims the reward of the season that ended: false when nothing was sent (no backend); else the reply's box
    // goes to `showBox` (whose onClose resets the client so that the paid reward is loaded) and `done` runs once
    // the reply is handled, also after a refusal.
    std::function<bool(std::function<void(std::vector<CollectedItem> items, std::function<void()> onClose)> showBox,
                       std::function<void()> done)>
        claimSeasonReward;
    // Sends a gift code the player typed to the server: false when nothing was sent (no backend); else `done`
    // runs once with the server's answer (the box it paid, or the refusal's number).
    std::function<bool(const std::string& code, std::function<void(const GiftCodeOutcome&)> done)> claimGiftCode;
    // Asks the maker's account service for the community pages of the device's language: false when nothing was
    // sent (no service); else `done` runs once with the links of an answer without error, none for a refusal.
    std::function<bool(std::function<void(std::vector<std::string> links)> done)> communityLinks;
    // The popups of the one-off offers whose screens other features own: each opens its popup and answers
    // whether it could; left empty while no feature has that screen.
    std::function<bool(const std::vector<std::string>& links)> openCommunityInvite;
    std::function<bool()> openInviteFriendRewards;
    std::function<bool(ShopPackType pack)> openShopPromote;
    // Reveals what a reward paid, card by card (the shop's reveal); false when it could not be shown.
    std::function<bool(std::vector<CollectedItem> items)> showReveal;
    // The ad back end's rewarded video: whether one is ready, and showing it. `watched` runs once, on the frame
    // after the video was watched to the end (a skipped one runs nothing); false when none could be shown.
    std::function<bool()> rewardedVideoLoaded;
    // The home screen's look after a match: shows the forced interstitial when the ad rules call for it now, and
    // answers whether it did (the rating popup then waits); its coins follow its close. Empty: never.
    std::function<bool()> showForcedAd;
    std::function<bool(std::function<void()> watched)> showRewardedVideo;
    // Asks the server for the keys a watched video adds to the mode: false when nothing was sent (no backend);
    // else `done` runs once with the server's answer, none for a refusal.
    std::function<bool(GameMode gameMode,
                       std::function<void(const std::optional<Protocol::WatchAdKeysReply>& paid)> done)>
        addWatchAdKeys;
    // The account's outside sign-ins, as the accounts feature offers them. `done` hears once whether it worked.
    // The social network: sign in and link, or have the server unlink it (which also signs out of it on success).
    std::function<void(std::function<void(bool ok)> done)> socialLogin;
    std::function<void(std::function<void(bool ok)> done)> socialUnlink;
    // The games service: connected, sign in, sign out.
    std::function<bool()> gameServiceConnected;
    std::function<void(std::function<void(bool ok)> done)> gameServiceLogin;
    std::function<void()> gameServiceLogout;
    // Opens an outside page (the community's): false when it was not opened.
    std::function<bool(const std::string& address)> openLink;
    // The menus' one-second tick (the menu timer's), which countdowns hang on; none leaves them still.
    std::function<Base::Signal<>*()> menuTimer;
};

struct HomeLinks {
    HomeData data;
    HomeMail mail;
    HomeActions actions;
    // The menu visit of the moment: a new one begins each time the menu scene is opened (at start and after every
    // match), while the home screen itself lives on. What the home does once a visit is done again when it moves.
    int32_t menuVisit = 0;

    // The links of a part that was handed none: every entry empty.
    static const HomeLinks& None() {
        static const HomeLinks none;
        return none;
    }
};

inline const HomeLinks& LinksOr(const HomeLinks* links) { return links ? *links : HomeLinks::None(); }

}  // namespace Game
