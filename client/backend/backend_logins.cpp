// The logins of the backend client and what follows a login reply: the retries and dialogs of a failed one,
// the apply of the player's own (the account saved, the reply moved into the player's data, the version check,
// the menu data) and the questions when a reply belongs to another player.
#include <fmt/format.h>

#include "client/backend/backend_manager.h"
#include "client/backend/logins/account_manager.h"
#include "client/backend/logins/login_requests.h"
#include "client/common/log_debug_type.h"
#include "client/data/player/account/application_user.h"
#include "client/data/save/hero_choices.h"
#include "platform/base/json_mapping.h"
#include "platform/base/log.h"
#include "protocol/player_requests.h"
#include "rules/league.h"

namespace Game {

// Without a dialog hook neither answer is ever called, so whatever would follow the question does
// not happen; the log entry is the only trace.
void BackendManager::Show(EDialogType type, std::vector<std::string> params, std::function<void()> yes,
                          std::function<void()> no) {
    if (loginHooks.showDialog) {
        loginHooks.showDialog(type, std::move(params), std::move(yes), std::move(no));
    } else {
        Base::Log::Error("backend: dialog {} cannot show", Base::EnumToString(type));
    }
}

// The skeleton every login shares, once its own set-up is done: wait for the service (at most the network
// checks) and for any login in flight, make the last check, then send.
Engine::Routine BackendManager::LoginRoutine(AuthenType type, Backend::EventRequest request, bool skipForMaker) {
    // The request is held by value because it has to live through the waits below. A client that
    // is connected, or whose connect has succeeded, skips the network check.
    if (!IsBackendConnected() && !isConnectSuccess) co_await CheckNetwork(0);
    // authenType is both the kind of the login in flight and the gate for the next one: a login
    // started meanwhile waits here until it reads NONE.
    if (authenType != AuthenType::NONE) co_await Engine::Until([this] { return authenType == AuthenType::NONE; });
    // Checked after the wait, because the login waited for may have just set accountTypeCur. Of
    // the logins here only the device login asks for this skip.
    if (skipForMaker && accountTypeCur == AccountType::ACCOUNT_TAVENDOR) co_return;
    SendLogin(std::move(request), type);
}

void BackendManager::SendLogin(Backend::EventRequest request, AuthenType type) {
    // Set before sending, since AuthenResponse reads the kind to choose its way and other logins
    // must find the gate closed. With no service it is opened again at once, or they would wait
    // for a reply that cannot come.
    authenType = type;
    if (!service_) {
        Base::Log::Error("backend: no service to log in to");
        authenType = AuthenType::NONE;
        return;
    }
    replies_.Send(*service_, std::move(request), [this](const Backend::Reply& reply) { AuthenResponse(reply); });
}

// Builds its request at the call and hands back LoginRoutine's routine, as the other logins do; a
// missing deviceId hook gives an empty id.
Engine::Routine BackendManager::LoginByDevice() {
    return LoginRoutine(AuthenType::DEVICE,
                        DeviceLoginRequest(loginHooks.deviceId ? loginHooks.deviceId() : std::string()), true);
}

Engine::Routine BackendManager::LoginByAccount(std::string userName, std::string password, AuthenType type) {
    // One empty field is enough to fall back: a name with an empty password logs in by device. The
    // test comes before the link question is set, so the fallback does not install it.
    if (userName.empty() || password.empty()) {
        Base::Log::Info("Loggin account error - Username and password null");
        return LoginByDevice();
    }
    // Asked by AuthenResponse when the reply belongs to another player than the one in play.
    callBackLinkAccount = [this](const MainPlayer& other, const UserInfoAuthen& account) {
        CallBackLinkAccount(other, account);
    };
    return LoginRoutine(type, AccountLoginRequest(userName, password, std::string()), false);
}

Engine::Routine BackendManager::LoginByFacebook(std::string accessToken, std::function<void(bool)> callback) {
    // The callback hears the outcome once: false from the first failed reply that is not a ban, or
    // true at the end of ApplyDataAuthen. No link question is set, because AuthenResponse treats
    // this kind of login on its own.
    callBackLoginService = std::move(callback);
    return LoginRoutine(AuthenType::FACEBOOK,
                        SocialLoginRequest(accessToken, loginHooks.deviceId ? loginHooks.deviceId() : std::string()),
                        false);
}

Engine::Routine BackendManager::LoginByGoogle(std::string code, std::string displayName,
                                              std::function<void(bool)> callback) {
    callBackLoginService = std::move(callback);
    callBackLinkAccount = [this](const MainPlayer& other, const UserInfoAuthen& account) {
        CallBackLinkAccount(other, account);
    };
    return LoginRoutine(
        AuthenType::GOOGLE,
        GameServiceLoginRequest(code, displayName, loginHooks.deviceId ? loginHooks.deviceId() : std::string()), false);
}

// Reads the held JSON anew on each call, so the caller gets a model of its own. It throws when no
// reply is held; AcceptLinkAccount and ApplyDataAuthenSuccess check for that first.
DTAuthenticationResponseModel BackendManager::Authentication() const {
    if (!dataAuthenticate) throw std::logic_error("no login reply is held");
    return Base::FromJson<DTAuthenticationResponseModel>(*dataAuthenticate);
}

// Sorts a reply into a ban, a failure or a success. A success is applied directly when it is for
// the player already in memory, or when nobody is logged in and the run is not offline. A reply
// for another player while one is in play goes to the link question if the login set one, and is
// applied otherwise; a Facebook login is declined instead.
void BackendManager::AuthenResponse(const Backend::Reply& reply) {
    Base::Log::Info("Authen response at {:.2f}", GetTime().RealTime());
    if (reply.HasErrors()) {
        const std::string error = reply.Errors().ToText();
        Base::Log::Warn("Authen error - {}", error);
        if (const Base::JsonValue* banned = reply.Errors().Find("errorBanned")) {
            Base::Log::Warn("Account has banned with error code = {}",
                            banned->IsString() ? banned->AsString() : banned->ToText());
            // A ban returns before the retry counter is touched, so it is neither counted nor
            // tried again; the dialog's only answer quits.
            Show(EDialogType::DIALOG_410, {}, [this] {
                if (loginHooks.quit) loginHooks.quit();
            });
            return;
        }
        // Counted before the test below, so failures one to three retry and the fourth asks the
        // player. GetDataLoadedMenu sets the count back to 0 after a login that passes the version
        // check.
        ++countRetryLogin;
        // Whoever waits on a social or games-service login hears that it failed, once; the retry below
        // logs in the saved account, which is not what they asked for.
        if (auto told = std::exchange(callBackLoginService, nullptr)) told(false);
        if (countRetryLogin < 4) {
            if (links.logAnalytics)
                links.logAnalytics(LogDebugType::ERROR, "AuthenResponse", "BackendManager", "Authen", error);
            if (authenType != AuthenType::GOOGLE && authenType != AuthenType::GAME_CENTER) {
                // Freed before the new login is asked for, as LoginRoutine waits until this reads
                // NONE.
                authenType = AuthenType::NONE;
                if (links.accounts) links.accounts->Authen(AuthenType::ACCOUNT, false);
            } else {
                // A failed games-service login is logged out of its service rather than followed
                // by the saved account. StartLoginWithout runs only if no earlier reply is held,
                // so a player who had logged in before stays as they are.
                if (loginHooks.gameServiceLogout) loginHooks.gameServiceLogout();
                authenType = AuthenType::NONE;
                if (!dataAuthenticate && links.accounts) links.accounts->StartLoginWithout();
            }
            return;
        }
        Base::Log::Warn("Your account can not load, Do you want to load new account ");
        // Its play goes on without the account, on the device's own data, as the start-up does with none: a
        // login check here would try the same failing login again and ask again.
        Show(
            EDialogType::DIALOG_411, {},
            [this] {
                if (links.accounts) links.accounts->ClearCurrentAccount();
                if (loginHooks.gameServiceLogout) loginHooks.gameServiceLogout();
                ForceDisconnectWithoutAccount();
            },
            [this] {
                if (loginHooks.quit) loginHooks.quit();
            });
        return;
    }
    const Base::JsonValue& data = reply.ScriptData();
    const Base::JsonValue* fresh = data.Find("newPlayer");
    // A newPlayer that is missing or not a boolean reads as false, and a missing userId as an
    // empty id; neither fails the login here.
    isNewPlayer = fresh && fresh->IsBool() && fresh->AsBool();
    const Base::JsonValue* id = data.Find("userId");
    userId = id && id->IsString() ? id->AsString() : std::string();
    Base::Log::Info("login reply: player {} (new: {})", userId, isNewPlayer);
    if (isNewPlayer && loginHooks.logNewUser) loginHooks.logNewUser();
    try {
        // Parsed before the reply is kept: one that does not fit the model throws here and leaves
        // the reply held before in place.
        DTAuthenticationResponseModel model = Base::FromJson<DTAuthenticationResponseModel>(data);
        dataAuthenticate = data;
        const std::string current = links.applicationUser ? links.applicationUser->MainPlayerId() : std::string();
        if (current == userId) {
            ApplyDataAuthenSuccess();
            return;
        }
        // Offline play has a player of its own although isAuthenSuccess is false, so a reply for
        // someone else must not simply replace it. For example, an account login during local play
        // has isAuthenSuccess false and offline true, passes the test below and reaches the link
        // question.
        const bool offline =
            links.accounts && (links.accounts->CheckPlayingTutorial() || links.accounts->IsPlayingDataLocal);
        if (!isAuthenSuccess && !offline) {
            ApplyDataAuthenSuccess();
            return;
        }
        if (authenType == AuthenType::FACEBOOK) {
            Base::Log::Info("this social account is linked to another player already");
            // Declining forces a disconnect and frees authenType; the hook then gets the id of the
            // player the account belongs to.
            DontLinkAccount();
            // userId was set from the reply above, so this is the other player's id, not that of
            // the player in play.
            if (loginHooks.socialLinkedElsewhere) loginHooks.socialLinkedElsewhere(userId);
        } else if (auto link = std::exchange(callBackLinkAccount, nullptr)) {
            link(model.userData, model.account);
        } else {
            // Reached with no link question waiting. During local play ApplyDataAuthen then moves
            // the offline progress to the account instead of loading the reply's player.
            ApplyDataAuthenSuccess();
        }
    } catch (const std::exception& e) {
        // Catches a reply that does not parse and whatever a link question throws. Errors while
        // applying are caught in ApplyDataAuthenSuccess and do not come here.
        Base::Log::Error("AuthenResponse exception: {}", e.what());
        if (links.logAnalytics)
            links.logAnalytics(LogDebugType::EXCEPTION, "AuthenResponse", "BackendManager", "Authen", e.what());
        ForceDisconnect();
    }
}

// The guarded way into ApplyDataAuthen: an exception from it is reported and ends in a forced
// disconnect. Without a held reply it logs and changes nothing.
void BackendManager::ApplyDataAuthenSuccess() {
    Base::Log::Info("ApplyDataAuthenSuccess - start at {:.2f}", GetTime().RealTime());
    if (!dataAuthenticate) {
        Base::Log::Error("ApplyDataAuthenSuccess - there is no login reply to apply");
        return;
    }
    try {
        ApplyDataAuthen();
    } catch (const std::exception& e) {
        if (links.logAnalytics)
            links.logAnalytics(LogDebugType::EXCEPTION, "ApplyDataAuthen", "BackendManager", "Authen", e.what());
        Base::Log::Error("ApplyDataAuthenError - {}", e.what());
        ForceDisconnect();
    }
}

// The order carries the meaning: the player's data is put in place first, as the nickname and the
// log line are read from it, then the account is saved, then the version check may stop everything
// before the menu data is asked for. Whoever waits on the login is told near the end, and
// authenType is freed after that.
void BackendManager::ApplyDataAuthen() {
    DTAuthenticationResponseModel reply = Authentication();
    accountTypeCur = static_cast<AccountType>(reply.account.authenType);
    // Leaves before TransitionData, which would overwrite the offline progress with the reply's
    // player.
    if (links.accounts && links.accounts->IsPlayingDataLocal) {
        // The account is saved once the offline progress is on it: a device that restarts before that still
        // plays on its local data and uploads it at the next login.
        SyncDataToServer();
        return;
    }
    TransitionData(reply);
    // Must follow TransitionData, which replaces the whole player, id included.
    if (links.applicationUser) links.applicationUser->GetMainPlayer().id = userId;
    if (loginHooks.setNickname && links.applicationUser)
        loginHooks.setNickname(links.applicationUser->GetMainPlayer().playerName);
    if (links.accounts) links.accounts->SaveAccount(userId, reply.account, accountTypeCur);
    std::printf("account: logged in as %s (%s), %d coins, %d trophies\n", userId.c_str(),
                Base::EnumToString(accountTypeCur).c_str(),
                links.applicationUser ? links.applicationUser->GetMainPlayer().coin : 0,
                links.applicationUser ? links.applicationUser->GetMainPlayer().totalTrophie : 0);
    std::fflush(stdout);
    // A version that may not go on frees the gate for another login but leaves isAuthenSuccess
    // unchanged and asks for no menu data, although the account is already saved.
    if (CheckUpdateVersion(reply.gameVersion)) {
        authenType = AuthenType::NONE;
        return;
    }
    GetDataLoadedMenu();
    // The server's configuration is fetched at the first success only; Logout clears the flag, so
    // the login after it fetches again.
    if (!isAuthenSuccess) {
        if (loginHooks.fetchServerConfig) loginHooks.fetchServerConfig();
        isAuthenSuccess = true;
    }
    if (authenType == AuthenType::GOOGLE || authenType == AuthenType::GAME_CENTER) {
        if (loginHooks.gameServiceWelcome) loginHooks.gameServiceWelcome();
        if (loginHooks.inParty && loginHooks.inParty()) {
            Base::Log::Info("a games-service login while in a party starts the game over");
            ForceDisconnect();
        }
    }
    if (auto told = std::exchange(callBackLoginService, nullptr)) told(true);
    if (authenType == AuthenType::FACEBOOK && loginHooks.refreshSocialFriends) loginHooks.refreshSocialFriends();
    // Cleared only after the checks above, which still read the kind of login. It also lets a
    // login waiting in LoginRoutine go on.
    authenType = AuthenType::NONE;
    isForcingDisconnect = false;
}

// Joins a chat room, or only announces the one already known without asking the server. `member`
// does two jobs: it is the key of the room id in the reply, and it chooses which of the player's
// two room fields receives it.
void BackendManager::JoinChat(const std::string& key, const std::string& member, std::string& roomId,
                              const std::function<void(const std::string&)>& raise, std::string_view failure) {
    if (!roomId.empty()) {
        if (raise) raise(roomId);
        return;
    }
    if (!service_) return;
    // The answer comes after this call has returned, so the handler holds copies of the strings
    // and of `raise`. It does not keep the roomId reference but looks the player up again.
    replies_.Send(*service_, Backend::EventRequest(key),
                  [this, member, raise, failure = std::string(failure)](const Backend::Reply& reply) {
                      if (reply.HasErrors()) {
                          Base::Log::Warn("{}{}", failure, reply.Errors().ToText());
                          return;
                      }
                      const Base::JsonValue* room = reply.ScriptData().Find(member);
                      // An answer without a text room id is dropped: the player's field stays as
                      // it was and nobody is told.
                      if (!room || !room->IsString() || !links.applicationUser) return;
                      MainPlayer& player = links.applicationUser->GetMainPlayer();
                      (member == "chat_room_id" ? player.currentChatRoomId : player.currentGuildChatRoomId) =
                          room->AsString();
                      if (raise) raise(room->AsString());
                  });
}

// Moves the reply into the player's data. Exceptions are logged here and not passed on, so
// ApplyDataAuthen continues after them.
void BackendManager::TransitionData(const DTAuthenticationResponseModel& reply) {
    if (!links.applicationUser) return;
    try {
        ApplicationUser& appUser = *links.applicationUser;
        appUser.SetPlayMode(PlayMode::ONLINE, nullptr);
        MainPlayer& player = appUser.GetMainPlayer();
        // Replaces the whole player, so the derived data, the daily reward and the link flags set
        // below have to come after it.
        player = reply.userData;
        // The arena, division and stars follow from the trophies in the arena; the server sends those that give
        // its total back.
        if (links.league) {
            player.LoadMoreData(*links.league);
        } else {
            Base::Log::Error("login reply: no league to place the player in");
        }
        player.InitEventDataDict();
        if (loginHooks.resetBots) loginHooks.resetBots();
        appUser.SetServerTime(static_cast<double>(reply.serverTime));
        player.haveDailyreward = reply.isReDailyRd;
        player.curDailyReward = reply.dayRDR;
        appUser.seasonInfo = reply.seasonInfo;
        appUser.SetCurrentSpecialEvents(reply.specialEvents);
        const auto has = [&](const char* kind) {
            return std::find(player.linkedAccounts.begin(), player.linkedAccounts.end(), kind) !=
                   player.linkedAccounts.end();
        };
        // These flags are only raised here: without a matching entry they keep what the reply's
        // userData gave.
        if (has("FB")) player.isFacebookLinked = true;
        if (has("GC") || has("GY")) {
            player.isGameServiceLinked = true;
            // Both kinds of games-service entry end up as the same type, GY.
            player.linkedAccountType = ExternalId::GY;
        }
        JoinChat("JoinCountryChat", "chat_room_id", player.currentChatRoomId, appUser.onJoinCountryChatRoom,
                 "Join country chat error, ");
        // The guild's room is asked for only by a player in a clan, while the country's room is
        // joined by everyone.
        if (!player.clanId.empty())
            JoinChat("JoinGuildChat", "guild_chat_room_id", player.currentGuildChatRoomId, appUser.onJoinGuildChatRoom,
                     "Join guild chat error, ");
        CheckModeConfigs(reply);
    } catch (const std::exception& e) {
        if (links.logAnalytics)
            links.logAnalytics(LogDebugType::EXCEPTION, "TransitionData", "DTAuthenticationREsponseDataModel", "Authen",
                               e.what());
        Base::Log::Error("TransitionData error {}", e.what());
    }
}

namespace {

// A property's reply read as its table: none for an error or a reply that is not the table.
template <class Table>
std::optional<Table> PropertyTable(const Backend::Reply& reply, std::string_view failure) {
    if (reply.HasErrors()) {
        Base::Log::Warn("{}: {}", failure, reply.Errors().ToText());
        return std::nullopt;
    }
    try {
        // Only JSON errors become an empty result; any other exception goes on to the caller.
        return Base::FromJson<Table>(reply.ScriptData());
    } catch (const Base::JsonError& e) {
        Base::Log::Warn("{}: {}", failure, e.what());
        return std::nullopt;
    }
}

// Runs after each table that arrives. On a device holding neither, the first answer saves its
// table and leaves isHaveData false; the second makes it true.
void KeepModeConfigs(GameModeDataManager& modes) {
    modes.Save();
    const GameModeRewardConfigs& configs = modes.DataModel().gameModeRewardConfigs;
    modes.isHaveData = configs.survivalConfig.has_value() && configs.kingModeConfig.has_value();
}

}  // namespace

// Asks again only for the tables that are out of date, each with a request of its own. If the
// survival version held is "5", the reply says "6" and the king mode's versions agree, one request
// goes out.
void BackendManager::CheckModeConfigs(const DTAuthenticationResponseModel& reply) {
    if (!links.gameModes || !service_) return;
    const GameModeRewardConfigs& held = links.gameModes->DataModel().gameModeRewardConfigs;
    const bool whole = links.gameModes->isHaveData;
    // The optional is tested before its version is read, as an empty one must not be dereferenced.
    // Versions are compared for being different, not newer, so a server that goes back to an older
    // table is followed too.
    if (!whole || !held.survivalConfig || held.survivalConfig->version != reply.survivalModeConfigVer) {
        replies_.Send(*service_, Backend::EventRequest::Property(std::string(Protocol::kSurvivalModeProp)),
                      [this](const Backend::Reply& answer) {
                          auto table =
                              PropertyTable<SurvialModeRewardsConfig>(answer, "Cannot get survival mode property");
                          // links.gameModes is tested again because the answer comes later than
                          // the request. A failed answer leaves the table held before in use, and
                          // its version still differs, so the next login asks again.
                          if (!table || !links.gameModes) return;
                          links.gameModes->DataModel().gameModeRewardConfigs.survivalConfig = std::move(*table);
                          KeepModeConfigs(*links.gameModes);
                      });
    }
    // Tested apart from the survival table, but an incomplete set (isHaveData false) fetches both,
    // even when this one's version agrees.
    if (!whole || !held.kingModeConfig || held.kingModeConfig->version != reply.kingModeConfigVer) {
        replies_.Send(*service_, Backend::EventRequest::Property(std::string(Protocol::kKingModeProp)),
                      [this](const Backend::Reply& answer) {
                          auto table =
                              PropertyTable<KingModeRewardsConfig>(answer, "Cannot get rise of kings property");
                          if (!table || !links.gameModes) return;
                          links.gameModes->DataModel().gameModeRewardConfigs.kingModeConfig = std::move(*table);
                          KeepModeConfigs(*links.gameModes);
                      });
    }
}

// True means the login must stop here; ApplyDataAuthen then skips the menu data. Each stopping
// verdict has already started its own message by the time this returns.
bool BackendManager::CheckUpdateVersion(const GameVersion& gameVersion) {
    Base::Log::Info("game version: {}", Base::ToJson(gameVersion).ToText());
    switch (CheckServerVersion(gameVersion, clientVersion)) {
        case VersionVerdict::Go:
            return false;
        case VersionVerdict::Maintenance: {
            if (loginHooks.forceStopLoading) loginHooks.forceStopLoading();
            // Without a date formatter the player sees the plain number the server sent.
            const std::string until = loginHooks.formatDate ? loginHooks.formatDate(gameVersion.timeExpire)
                                                            : std::to_string(gameVersion.timeExpire);
            std::printf("account: maintenance until %s\n", until.c_str());
            std::fflush(stdout);
            Show(EDialogType::DIALOG_005, {until}, [this] { ForceDisconnect(); });
            return true;
        }
        case VersionVerdict::NewVersion:
            std::printf("account: version %d is not listed\n", clientVersion);
            std::fflush(stdout);
            if (loginHooks.showNewVersion) loginHooks.showNewVersion();
            return true;
    }
    // Reached only by a verdict outside the cases above, which stops the login as well.
    return true;
}

// Runs at each applied login that passes the version check. The realtime connection is made every
// time, but the menu data is requested only while isNeedLoadData is set.
void BackendManager::GetDataLoadedMenu() {
    countRetryLogin = 0;
    Base::Log::Info("GetDataLoadedMenu - start at {:.2f}", GetTime().RealTime());
    if (loginHooks.connectRealtime) loginHooks.connectRealtime(userId);
    if (!isNeedLoadData) return;
    const int32_t shop = loginHooks.shopVersion ? loginHooks.shopVersion() : 0;
    auto request = gsEventConfig.GetGSRequest(GsEventKey::GetDataLoadedScene, {shop, clientVersion});
    // A request that cannot be built and a missing service end the same way, in a forced
    // disconnect with isNeedLoadData still set.
    if (!request || !service_) {
        const std::string text = "Get data loaded scene null gs event";
        Base::Log::Error("{}", text);
        if (links.logAnalytics)
            links.logAnalytics(LogDebugType::ERROR, "GetDataLoadedMenu", "BackendManager", "GetDataAuthen", text);
        ForceDisconnect();
        return;
    }
    replies_.Send(*service_, std::move(*request), [this](const Backend::Reply& reply) { OnLoadedScene(reply); });
    if (loginHooks.startDailyQuests) loginHooks.startDailyQuests();
    // Cleared once the request is out, not when its answer arrives, so another login in between
    // does not ask for the same data twice.
    isNeedLoadData = false;
}

// The last step of loading: a server error or data that cannot be applied forces a disconnect, and
// both leave before DoneLoadedDataScene is set.
void BackendManager::OnLoadedScene(const Backend::Reply& reply) {
    if (reply.HasErrors()) {
        const std::string error = reply.Errors().ToText();
        Base::Log::Error("Get data loaded menu error - {}", error);
        if (links.logAnalytics)
            links.logAnalytics(LogDebugType::ERROR, "GetDataLoadedMenu", "BackendManager", "GetDataAuthen", error);
        ForceDisconnect();
        return;
    }
    const Base::JsonValue& data = reply.ScriptData();
    // A reply that does not read fails the load as an error does: the menu never runs on half its data.
    if (loginHooks.applyLoadedScene && !loginHooks.applyLoadedScene(data)) {
        Base::Log::Error("Get data loaded menu error - the reply does not read");
        if (links.logAnalytics)
            links.logAnalytics(LogDebugType::ERROR, "GetDataLoadedMenu", "BackendManager", "GetDataAuthen",
                               "the reply does not read");
        ForceDisconnect();
        return;
    }
    // Boosts are optional: a reply without them, or with something other than an object there,
    // still completes the load.
    if (const Base::JsonValue* boosts = data.Find("boostData"); boosts && boosts->IsObject()) {
        if (loginHooks.applyBoosts) loginHooks.applyBoosts(*boosts);
    }
    if (loginHooks.sendPlayerProfile) loginHooks.sendPlayerProfile();
    // Set after the data, the boosts and the profile have been handled, so code that sees it true
    // finds them done.
    DoneLoadedDataScene = true;
    std::printf("account: menu data loaded\n");
    std::fflush(stdout);
}

// Asks whether to switch to the player the reply belongs to, showing that player's level: 12 gives
// "Hero Level 12". Refusing goes to DontLinkAccount in both dialogs.
void BackendManager::CallBackLinkAccount(const MainPlayer& otherPlayer, const UserInfoAuthen& otherAccount) {
    const std::vector<std::string> level{fmt::format("Hero Level {}", otherPlayer.level)};
    auto no = [this] { DontLinkAccount(); };
    if (static_cast<AccountType>(otherAccount.authenType) == AccountType::ACCOUNT_TAVENDOR) {
        // The first test is on the account in the reply, this one on the login that was asked for.
        // When both are of this kind the player has chosen the account by name and password, so no
        // question is needed.
        if (authenType == AuthenType::ACCOUNT_TAVENDOR) {
            AcceptLinkAccount();
            return;
        }
        // Agreeing here does not take over the reply's account, unlike the dialog below; it sends
        // the player to log in to it.
        Show(
            EDialogType::DIALOG_004, level, [this] { AcceptLoginAccountTavendor(); }, no);
        return;
    }
    Show(
        EDialogType::DIALOG_003, level, [this] { AcceptLinkAccount(); }, no);
}

// Does not move the held reply into the player's data. It makes the reply's account the current
// one, drops the offline modes and forces a disconnect.
void BackendManager::AcceptLinkAccount() {
    if (loginHooks.resetHeroChoices) loginHooks.resetHeroChoices();
    if ((authenType == AuthenType::GOOGLE || authenType == AuthenType::GAME_CENTER) && loginHooks.serviceDisconnected)
        loginHooks.serviceDisconnected();
    // Logout drops the held reply, so an answer given after it switches nothing.
    if (!dataAuthenticate) return;
    const DTAuthenticationResponseModel reply = Authentication();
    accountTypeCur = static_cast<AccountType>(reply.account.authenType);
    if (links.accounts) {
        links.accounts->SetCurrentAccount(std::make_shared<AccountUser>(reply.account, accountTypeCur));
        // The offline flags must go with the switch. With IsPlayingDataLocal left set, the next
        // login would send this device's offline progress to the other player's account in
        // ApplyDataAuthen.
        links.accounts->IsPlayWithFakeData = false;
        links.accounts->IsPlayingTutorial = false;
        links.accounts->IsPlayingDataLocal = false;
    }
    std::printf("account: switching to player %s\n", userId.c_str());
    std::fflush(stdout);
    ForceDisconnect();
}

// Leaves the current player for a login of their own: the id goes back to the device's, the
// offline modes end, and the reply held is not applied.
void BackendManager::AcceptLoginAccountTavendor() {
    if ((authenType == AuthenType::GOOGLE || authenType == AuthenType::GAME_CENTER) && loginHooks.serviceDisconnected)
        loginHooks.serviceDisconnected();
    if (links.applicationUser && resetSteps.deviceId) links.applicationUser->GetMainPlayer().id = resetSteps.deviceId();
    if (links.accounts) {
        links.accounts->IsPlayingTutorial = false;
        links.accounts->IsPlayWithFakeData = false;
        links.accounts->IsPlayingDataLocal = false;
    }
    // In the login or menu scene a popup is enough. Elsewhere, or when the hook is unset, the
    // bundles and matchmaking are reset before the login sequence loads.
    if (loginHooks.loginOrMenuScene && loginHooks.loginOrMenuScene()) {
        if (loginHooks.showMakerAccountPopup) loginHooks.showMakerAccountPopup();
        return;
    }
    if (resetSteps.unloadAllBundles) resetSteps.unloadAllBundles();
    if (resetSteps.resetMatchmaking) resetSteps.resetMatchmaking();
    if (loginHooks.loadingLogin) loginHooks.loadingLogin();
}

void BackendManager::DontLinkAccount() {
    // The service is logged out before authenType is cleared, since this test reads it.
    if ((authenType == AuthenType::GOOGLE || authenType == AuthenType::GAME_CENTER) && loginHooks.gameServiceLogout)
        loginHooks.gameServiceLogout();
    authenType = AuthenType::NONE;
    // The reset's disconnect drops the answers of the login declined.
    ForceDisconnect();
}

// After this the next reply counts as a first login again, unless the run plays offline, and a
// login waiting in LoginRoutine may go on.
void BackendManager::Logout() {
    dataAuthenticate.reset();
    DisConnect(false);
    isAuthenSuccess = false;
    authenType = AuthenType::NONE;
    accountTypeCur = AccountType::NONE;
}

void BackendManager::SocialDisconnectFacebook(std::function<void(bool)> callback) {
    // Without a service the unlink cannot be asked for: the caller hears the failure rather than waiting.
    if (!service_) {
        Base::Log::Info("Disconnect facebook error");
        if (callback) callback(false);
        return;
    }
    // The callback moves into the handler because the answer comes after this call has returned.
    // Only the outcome is passed on: the player's isFacebookLinked is not changed here.
    replies_.Send(*service_, Backend::EventRequest("ForceDisconnectFB"),
                  [callback = std::move(callback)](const Backend::Reply& reply) {
                      const bool ok = !reply.HasErrors();
                      Base::Log::Info("{}", ok ? "Disconnect facebook success" : "Disconnect facebook error");
                      if (callback) callback(ok);
                  });
}

}  // namespace Game
