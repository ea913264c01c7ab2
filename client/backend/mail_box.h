// The player's mailbox: the mail the backend keeps for the player ("GetMailBox"), the mail it pushes while the
// player is in the menu ("Mail") and the guild's action log, in one list the mailbox button counts. A read or
// an action on an entry goes back with "SaveMailAction". A copy of the entries seen is kept in the
// preferences under "Key_Mail_Pref"; an entry is the same as a saved one when its `type` and `timeStamp` are.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/service_client.h"
#include "protocol/home_records.h"

namespace Game {

using LogActionItem = Protocol::LogActionItem;
using TypeActionLog = Protocol::TypeActionLog;

// The saved copy: {"mails": [entry, ...]}.
struct MailPref {
    std::vector<LogActionItem> mails;
};
BOOST_DESCRIBE_STRUCT(MailPref, (), (mails))

class MailBox {
public:
    static constexpr std::string_view MSG_MAIL = "Mail";
    static constexpr std::string_view KEY_MAIL_PREF = "Key_Mail_Pref";
    static constexpr std::string_view kMenuScene = "MenuGame";
    // The saved copy keeps the newest this many entries.
    static constexpr std::size_t kMaxSavedMails = 200;

    struct Services {
        Backend::ServiceClient& service;
        // The preference text under KEY_MAIL_PREF (none when absent), and its writer.
        std::function<std::optional<std::string>()> readPref;
        std::function<void(const std::string&)> writePref;
        // The guild's action log (empty without a guild), and the scene that is active.
        std::function<std::vector<LogActionItem>()> guildActionLog = [] { return std::vector<LogActionItem>{}; };
        std::function<std::string()> activeScene = [] { return std::string(kMenuScene); };
    };

    explicit MailBox(Services services);

    // Asks for the mailbox; the list is rebuilt from the action log at once and from the reply when it comes.
    void GetMailBox();
    // A pushed message: a "Mail" in the menu is added; anything else, or one outside the menu, is dropped.
    void OnReceiveMail(const Backend::ScriptMessage& message);
    // Sends the entry's read and action flags; `answer` (optional) gets none when saved, else the error text.
    void SaveMail(const LogActionItem& entry, std::function<void(std::optional<std::string>)> answer = {});
    // Marks the entry read on the server, and here once the server has stored it; `done` (optional) hears
    // whether it did. A refused save leaves the entry unread.
    void MarkRead(const LogActionItem& entry, std::function<void(bool read)> done = {});

    // Entries waiting for an action and unread.
    int GetMailNotRead() const;
    static void SortMail(std::vector<LogActionItem>& list);
    std::optional<LogActionItem> GetMail(double timeStamp, int32_t type) const;
    void ClearMailLeader();
    void ClearMailUserId(const std::string& userId);
    void ResetMailBox();

    const std::vector<LogActionItem>& MailItems() const { return mailItems_; }
    const std::vector<LogActionItem>& ListMail() const { return listMail_; }
    const MailPref& SavedCopy() const { return mailPrefs_; }

    // Raised whenever `MailItems` changed.
    std::function<void()> onReceiveMail;

private:
    void OnMailBox(const Backend::Reply& reply);
    void CheckNewMail();
    void Remember(const LogActionItem& entry);
    void SaveMailPref();
    void Changed() {
        if (onReceiveMail) onReceiveMail();
    }

    Services services_;
    std::vector<LogActionItem> listMail_;
    std::vector<LogActionItem> mailItems_;
    MailPref mailPrefs_;
    Backend::ReplyScope replies_;
};

// Whether two entries are one: the same `type` and `timeStamp`.
bool SameMail(const LogActionItem& a, const LogActionItem& b);

// The mailbox button's badge: hidden for no unread mail, else the count, "9+" above nine.
struct MailBadge {
    bool shown = false;
    std::string text;
};
MailBadge SetupNotify(int amount);

}  // namespace Game
