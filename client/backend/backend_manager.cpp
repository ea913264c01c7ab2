/*
 * Keeps the link to the backend service and the login state around it, and passes pushed script
 * messages to handlers registered by code. SetService attaches the service disabled; Connect
 * enables it and installs its listeners, and OnUpdate polls it. Messages are dropped until
 * isAuthenSuccess is set, and a forced DisConnect clears that flag along with the login reply
 * held. ForceDisconnect runs that DisConnect first, then the steps in resetSteps, and ends in the
 * tutorial or the login check. Failed uploads of offline progress lead to the same reset through
 * their dialog.
 */
#include "client/backend/backend_manager.h"

#include <cstdio>
#include <map>
#include <utility>

#include <fmt/format.h>

#include "client/backend/logins/account_manager.h"
#include "client/common/log_debug_type.h"
#include "client/data/player/account/application_user.h"
#include "client/data/save/offline_player.h"
#include "platform/base/json_mapping.h"
#include "platform/base/log.h"
#include "protocol/player_requests.h"
#include "protocol/records.h"

namespace Game {

// The handlers of each message code, in registration order. Entries are shared so that a dispatch can hold
// the list it started with while handlers change the table.
class MessageTable : public Base::Detail::SignalCoreBase {
public:
    // One registration. The table and the snapshot of a running dispatch share it, so a change to
    // live is seen by both.
    struct Entry {
        uint64_t serial = 0;
        MessageHandlerId id;
        BackendManager::OnMessage handler;
        bool live = true;
    };
    using List = std::vector<std::shared_ptr<Entry>>;

    // Serials start at 1 and are not reused, so 0 never names a registration. Equal ids may be
    // added more than once; each gets its own entry and serial.
    uint64_t Add(const std::string& code, MessageHandlerId id, BackendManager::OnMessage handler) {
        auto entry = std::make_shared<Entry>(Entry{++lastSerial_, id, std::move(handler), true});
        lists_[code].push_back(entry);
        return entry->serial;
    }
    // Takes out one entry per call: with the same id added twice, the later one stays. The entry
    // is marked dead before it is erased, because a dispatch may still hold it in its snapshot.
    void RemoveFirst(const std::string& code, MessageHandlerId id) {
        auto found = lists_.find(code);
        if (found == lists_.end()) return;
        List& list = found->second;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->live = false;
                // The erase invalidates the iterator, so the loop must not go on after it.
                list.erase(it);
                return;
            }
        }
    }
    // A serial does not tell its code, so the lists are searched in turn. A serial already removed
    // is not found and nothing changes.
    void Remove(uint64_t serial) override {
        for (auto& [code, list] : lists_) {
            for (auto it = list.begin(); it != list.end(); ++it) {
                if ((*it)->serial == serial) {
                    (*it)->live = false;
                    list.erase(it);
                    return;
                }
            }
        }
    }
    bool Live(uint64_t serial) const override {
        for (const auto& [code, list] : lists_) {
            for (const auto& entry : list) {
                if (entry->serial == serial) return true;
            }
        }
        return false;
    }
    // Null means the code was never registered; a code whose handlers have gone gives an empty
    // list instead. The pointer stays good while other codes are added, but the list behind it can
    // change under a caller that runs handlers.
    const List* Find(const std::string& code) const {
        auto found = lists_.find(code);
        return found == lists_.end() ? nullptr : &found->second;
    }
    // Counts codes seen so far, including those whose list is now empty, since removal erases
    // entries but not the list.
    std::size_t Codes() const { return lists_.size(); }

private:
    std::map<std::string, List> lists_;
    uint64_t lastSerial_ = 0;
};

BackendManager::BackendManager() : dicMsgCallbacks_(std::make_shared<MessageTable>()) {}

BackendManager::~BackendManager() = default;

void BackendManager::OnCreated() {
    Register(*this);
    countRetryLogin = 0;
    authenType = AuthenType::NONE;
    accountTypeCur = AccountType::NONE;
    isConnectSuccess = false;
}

void BackendManager::SetService(Backend::ServiceClient& service) {
    service_ = &service;
    // Disabling comes before listening, so a change it may raise does not reach GsServiceHandler
    // through this subscription.
    service.SetEnabled(false);
    availability_ = service.availabilityChanged.Connect([this](bool available) { GsServiceHandler(available); });
}

void BackendManager::OnUpdate() {
    if (service_) service_->Poll();
}

void BackendManager::Connect() {
    // Later calls do nothing, and DisConnect leaves isConnect set, so a reset does not bring the
    // setup below round again.
    if (isConnect) return;
    isConnect = true;
    if (service_) service_->SetEnabled(true);
    gsEventConfig.ParseToDictionary();
    isAuthenSuccess = false;
    dataAuthenticate.reset();
    isNewPlayer = false;
    isNeedLoadData = true;
    if (!service_) return;
    service_->onSessionTerminated = [this] { OnSessionTerminated(); };
    service_->onFriendMessage = [](const Base::JsonValue& message) {
        Base::Log::Debug("Friend Messager - {}", message.ToText());
    };
    service_->onScriptMessage = [this](const Backend::ScriptMessage& message) { DispatchMessage(message); };
}

bool BackendManager::IsBackendConnected() const { return service_ && service_->Available(); }

void BackendManager::GsServiceHandler(bool available) {
    Base::Log::Info("backend service available: {}", available);
    if (available) {
        isConnectSuccess = true;
        return;
    }
    Base::Log::Warn("backend service lost");
    Reconnect();
}

void BackendManager::Reconnect() {
    // Acts only after Connect and while the service is down, so a call at another time has no
    // effect.
    if (isConnect && service_ && !service_->Available()) service_->Reconnect();
}

// The argument counts the waits already made. Starting from 0, the calls with 0, 1, 2 and 3 wait
// up to 10 s each, and the call with 4 shows the dialog, after about 40 s.
Engine::Routine BackendManager::CheckNetwork(int32_t time) {
    if (isConnectSuccess || IsBackendConnected()) {
        // Success still takes one frame, so a caller waiting on this routine does not go on within
        // the same frame.
        co_await Engine::NextFrame();
        co_return;
    }
    if (time > 3) {
        // The shown mark is cleared first, so that an earlier showing does not hold this one back.
        if (allowDisconnectDialog) allowDisconnectDialog();
        if (showDisconnectDialog) showDisconnectDialog(kSourceTag);
        co_return;
    }
    if (links.logAnalytics) {
        links.logAnalytics(LogDebugType::LOG, "CheckNetwork", "BackendManager", "CheckNetwork",
                           fmt::format("network check {}", time));
    }
    // The deadline is an absolute real time fixed before the wait. The wait ends on success or on
    // time running out, and the next call tells the two apart by its first check.
    const double deadline = GetTime().RealTime() + 10.0;
    co_await Engine::Until(
        [this, deadline] { return isConnectSuccess || IsBackendConnected() || GetTime().RealTime() > deadline; });
    co_await CheckNetwork(time + 1);
}

void BackendManager::DisConnect(bool isForceDis) {
    // The login under way is abandoned: its answers are never given.
    callBackLoginService = nullptr;
    callBackLinkAccount = nullptr;
    if (links.applicationUser) links.applicationUser->HasAppliedData = false;
    if (resetSteps.stopNetworkChecks) resetSteps.stopNetworkChecks();
    // An unforced call ends here and keeps the login reply, isAuthenSuccess and the account type;
    // a forced one also forgets who is logged in.
    if (!isForceDis) return;
    dataAuthenticate.reset();
    isAuthenSuccess = false;
    countRetryLogin = 0;
    authenType = AuthenType::NONE;
    accountTypeCur = AccountType::NONE;
}

void BackendManager::ForceDisconnect() {
    isForcingDisconnect = true;
    Base::Log::Info("backend: force disconnect");
    // Cleared however the reset ends, so that the dialogs it guards speak again.
    struct Clear {
        // Holds a reference to the member, so the destructor clears the manager's own flag, also
        // when a step throws.
        bool& flag;
        ~Clear() { flag = false; }
    } clear{isForcingDisconnect};
    const ResetSteps& s = resetSteps;
    auto run = [](const std::function<void()>& step) {
        if (step) step();
    };
    // The login state goes before the outside steps run, so a script message arriving during them
    // is dropped by DispatchMessage.
    DisConnect(true);
    run(s.unloadAllBundles);
    run(s.resetMatchmaking);
    run(s.resetNetworkCounters);
    // The main player goes back to the device's id, before the last step picks the tutorial or a
    // login.
    if (links.applicationUser && s.deviceId) links.applicationUser->GetMainPlayer().id = s.deviceId();
    run(s.forceHideDialog);
    run(s.resetParty);
    if (s.shutDownRunners && s.shutDownRunners()) run(s.leaveRoom);
    // Asked only after the runners were shut down and the room perhaps left, so leaveRoom runs a
    // second time only if the room is still reported.
    if (s.inRoom && s.inRoom()) run(s.leaveRoom);
    if (s.realtimeReady && s.realtimeReady()) run(s.disconnectRealtime);
    // The exchange reads the request and clears it at once, so it counts for one reset only. It
    // stands first, so it is cleared whether or not a tutorial is playing.
    if (std::exchange(resetWithoutAccount_, false) || (s.playingTutorial && s.playingTutorial())) {
        run(s.startTutorial);
    } else {
        run(s.checkToLogin);
    }
}

void BackendManager::ForceDisconnectWithoutAccount() {
    // Must be set before the call, which consumes it while choosing its last step.
    resetWithoutAccount_ = true;
    ForceDisconnect();
}

void BackendManager::OnSessionTerminated() {
    Base::Log::Warn("backend: session terminated");
    std::printf("account: the session ended, logged in elsewhere\n");
    std::fflush(stdout);
    if (showSessionTerminated) showSessionTerminated();
}

void BackendManager::LoadDataSocial(bool playsOffline) {
    if (!isAuthenSuccess || playsOffline || !service_) return;
    replies_.Send(*service_, Backend::EventRequest("GetDataSocial"), [this](const Backend::Reply& reply) {
        if (reply.HasErrors()) {
            Base::Log::Warn("Get social data error - error: {}", reply.Errors().ToText());
            return;
        }
        Protocol::GetDataSocialReply social;
        try {
            social = Protocol::ReadRecord<Protocol::GetDataSocialReply>(reply.ScriptData());
        } catch (const std::exception& e) {
            // Like a failed load: what the player's data held stays.
            Base::Log::Warn("Get social data error - error: {}", e.what());
            return;
        }
        Base::Log::Info("Get social data success");
        ApplySocialData(social.socialData);
    });
}

void BackendManager::ApplySocialData(const Protocol::DTUserSocialModel& social) {
    if (!links.applicationUser) return;
    // The guild the server has the player in, and the role there; the guild's badge and name come with its own
    // record, so a player in no guild shows none.
    MainPlayer& player = links.applicationUser->GetMainPlayer();
    player.clanId = social.clanId;
    player.positionInClan = social.positionInClan;
    // Only an empty guild id clears these: name to empty, badge to -1. With a guild id, the name
    // and badge already held are left alone.
    if (social.clanId.empty()) {
        player.clanName.clear();
        player.clanBagde = -1;
    }
    std::printf("account: social data, %zu friends, guild %s\n", social.dtFriend.listFriend.size(),
                social.clanId.empty() ? "none" : social.clanId.c_str());
    std::fflush(stdout);
}

void BackendManager::SyncDataToServer() {
    // The player waits behind the lock for this upload's outcome: one that cannot start is a failed one, told
    // with the same dialog, whose OK goes back to the local data with the upload still to come.
    if (!service_ || !links.accounts || !links.accounts->offlinePlayer) {
        Base::Log::Error("SyncDataToServer Error - no service or no offline player to upload");
        if (links.logAnalytics)
            links.logAnalytics(LogDebugType::ERROR, "SyncDataToServer", "BackendManager", "Authen",
                               "the upload cannot start");
        if (showSyncFailedDialog) showSyncFailedDialog([this] { ForceDisconnect(); });
        return;
    }
    Backend::EventRequest request("SyncData");
    request.SetObject("data", Base::ToJson(links.accounts->offlinePlayer->DataModel()));
    replies_.Send(*service_, std::move(request), [this](const Backend::Reply& reply) {
        // The server took this player's offline progress before (a reply lost on the way): it is there.
        const bool doneBefore = reply.HasErrors() && reply.Errors().Find("errorSyncDone");
        // Of the replies with errors, one carrying "errorSyncDone" goes on as a success; any other
        // stops here with the dialog.
        if (reply.HasErrors() && !doneBefore) {
            const std::string error = reply.Errors().ToText();
            if (links.logAnalytics)
                links.logAnalytics(LogDebugType::ERROR, "SyncDataToServer", "BackendManager", "Authen", error);
            Base::Log::Error("SyncDataToServer Error - {}", error);
            // The local data stays in play and its upload pending: the reset goes back to the offline data,
            // whose next login uploads it again.
            if (showSyncFailedDialog) showSyncFailedDialog([this] { ForceDisconnect(); });
            return;
        }
        Base::Log::Info("Sync data to server success");
        std::printf("account: offline progress uploaded\n");
        std::fflush(stdout);
        try {
            // The account comes from the login reply held since the login, not from this upload's
            // reply. If it cannot be read, only the save is skipped and the account sync below
            // still runs.
            const DTAuthenticationResponseModel login = Authentication();
            links.accounts->SaveAccount(userId, login.account, static_cast<AccountType>(login.account.authenType));
        } catch (const std::exception& e) {
            Base::Log::Error("SyncDataToServer - the login reply cannot be read: {}", e.what());
        }
        links.accounts->SyncAccountToServer();
    });
}

// With clientVersion 12 and appVersion "1.4" this gives "LIVE_12_1.4".
std::string BackendManager::VersionGame() const { return fmt::format("LIVE_{}_{}", clientVersion, appVersion); }

Base::Subscription BackendManager::RegisterCallback(const std::string& code, MessageHandlerId id, OnMessage handler) {
    Base::Log::Debug("Register callback - {}", code);
    const uint64_t serial = dicMsgCallbacks_->Add(code, id, std::move(handler));
    // The Subscription carries the table and the serial, so ending it removes exactly this
    // registration, even beside others with an equal id.
    return Base::Subscription(dicMsgCallbacks_, serial);
}

void BackendManager::UnRegisterCallback(const std::string& code, MessageHandlerId id) {
    // The Subscription of the removed entry may end later without harm: its serial is no longer in
    // the table.
    dicMsgCallbacks_->RemoveFirst(code, id);
}

void BackendManager::DispatchMessage(const Backend::ScriptMessage& message) {
    // Messages before a login are dropped, not queued for later.
    if (!isAuthenSuccess) return;
    messageArrived.Emit(message);
    Base::Log::Debug("Script message = {} - {}", message.code, dicMsgCallbacks_->Codes());
    // Looked up after the signal above, so a handler its listeners register for this code already
    // gets this message.
    const MessageTable::List* list = dicMsgCallbacks_->Find(message.code);
    if (!list) {
        Base::Log::Debug("Dont have callback - {}", message.code);
        return;
    }
    Base::Log::Debug("list message: {}", list->size());
    // The handlers registered now; the table is held in case a handler ends this manager.
    std::shared_ptr<MessageTable> table = dicMsgCallbacks_;
    // The copy keeps the loop steady while handlers add or remove entries. With A, B and C listed,
    // if A removes B and adds D, then B is skipped as dead, C runs, and D waits for the next
    // message.
    const MessageTable::List snapshot = *list;
    for (const auto& entry : snapshot) {
        if (!entry->live) continue;
        try {
            entry->handler(message);
        } catch (const std::exception& e) {
            // The catch sits inside the loop, so one handler that throws does not keep the message
            // from those after it.
            Base::ReportCaught(e, fmt::format("script message {}", message.code));
        }
    }
}

std::size_t BackendManager::CountCallbacks(const std::string& code) const {
    const MessageTable::List* list = dicMsgCallbacks_->Find(code);
    // Gives 0 both for a code never registered and for one whose handlers have gone.
    return list ? list->size() : 0;
}

std::size_t BackendManager::CountCodes() const { return dicMsgCallbacks_->Codes(); }

}  // namespace Game
