/*
 * Keeps two lists: listMail_ with the backend's own mail, and mailItems_, which joins it with the
 * guild's action log and is what the badge counts. GetMailBox refills the joined list, first from
 * the log and then from the reply, while pushed mail is added to both. After a fetch or a push the
 * joined list is sorted, the listener is told, and the entries are remembered in a bounded copy in
 * the preferences. Entries have no id of their own, so they are matched by type and time stamp
 * throughout.
 */
#include "client/backend/mail_box.h"

#include <algorithm>

#include "platform/base/json_value.h"
#include "platform/base/log.h"
#include "protocol/records.h"

namespace Game {

namespace {

constexpr int kMaxMailShow = 9;

// The requests only the guild's leaders answer.
bool IsLeaderMail(const LogActionItem& entry) {
    const TypeActionLog kind = entry.Kind();
    return kind == TypeActionLog::REQUEST_JOIN || kind == TypeActionLog::REQUEST_ITEM ||
           kind == TypeActionLog::BUY_NEW_MEMBER;
}

}  // namespace

bool SameMail(const LogActionItem& a, const LogActionItem& b) { return a.type == b.type && a.timeStamp == b.timeStamp; }

// The text stays at two characters at most: 0 hides the badge, 9 gives "9", and 10 or 250 gives
// "9+".
MailBadge SetupNotify(int amount) {
    if (amount < 1) return {};
    return {true, amount > kMaxMailShow ? std::to_string(kMaxMailShow) + "+" : std::to_string(amount)};
}

MailBox::MailBox(Services services) : services_(std::move(services)) {
    if (auto text = services_.readPref ? services_.readPref() : std::nullopt) {
        try {
            mailPrefs_ = Protocol::ReadRecord<MailPref>(Base::ParseJson(*text));
        } catch (const std::exception& e) {
            // A damaged copy only forgets which mail was seen; it is written anew at the next fetch.
            Base::Log::Warn("the saved mail copy cannot be read, starting a new one: {}", e.what());
        }
    }
}

void MailBox::GetMailBox() {
    // Only the joined list is emptied here; listMail_ keeps its entries until a reply without
    // errors replaces them. The listener is not told until the reply has been handled.
    mailItems_.clear();
    for (LogActionItem entry : services_.guildActionLog()) {
        entry.isGuildMail = true;
        entry.isActionLog = true;
        mailItems_.push_back(std::move(entry));
    }
    replies_.Send(services_.service, Backend::EventRequest(std::string(Protocol::kGetMailBox)),
                  [this](const Backend::Reply& reply) { OnMailBox(reply); });
}

// Sorting, notifying and remembering also follow a reply with errors, because GetMailBox has
// already put the guild's rows into mailItems_.
void MailBox::OnMailBox(const Backend::Reply& reply) {
    if (reply.HasErrors()) {
        Base::Log::Warn("GetMailBox: {}", reply.Errors().ToText());
    } else {
        listMail_.clear();
        const Base::JsonValue* list = reply.ScriptData().Find("MailList");
        // A missing "MailList", or one that is not an array, counts as an empty mailbox.
        if (list && list->IsArray()) {
            for (const Base::JsonValue& item : list->AsArray()) {
                // The try block sits inside the loop, so one unreadable entry costs only itself
                // and the rest of the mail still arrives.
                try {
                    LogActionItem entry = Protocol::ReadRecord<LogActionItem>(item);
                    listMail_.push_back(entry);
                    mailItems_.push_back(std::move(entry));
                } catch (const Protocol::RecordError& e) {
                    Base::Log::Warn("GetMailBox: an entry skipped: {}", e.what());
                }
            }
        }
    }
    SortMail(mailItems_);
    Changed();
    CheckNewMail();
}

void MailBox::OnReceiveMail(const Backend::ScriptMessage& message) {
    if (message.code != MSG_MAIL || services_.activeScene() != kMenuScene) return;
    LogActionItem entry;
    try {
        entry = Protocol::ReadRecord<LogActionItem>(message.data);
    } catch (const Protocol::RecordError& e) {
        Base::Log::Warn("a pushed mail cannot be read, dropped: {}", e.what());
        return;
    }
    listMail_.push_back(entry);
    mailItems_.push_back(entry);
    // Sorted before Changed, so the listener already sees the new mail in its place.
    SortMail(mailItems_);
    Changed();
    Remember(entry);
    SaveMailPref();
}

void MailBox::SaveMail(const LogActionItem& entry, std::function<void(std::optional<std::string>)> answer) {
    Backend::EventRequest request{std::string(Protocol::kSaveMailAction)};
    request.SetObject("logItem", Protocol::WriteRecord(entry));
    replies_.Send(services_.service, std::move(request), [answer = std::move(answer)](const Backend::Reply& reply) {
        std::optional<std::string> error;
        if (reply.HasErrors()) {
            error = reply.Errors().ToText();
            Base::Log::Warn("SaveMailAction: {}", *error);
        }
        if (answer) answer(error);
    });
}

void MailBox::MarkRead(const LogActionItem& entry, std::function<void(bool read)> done) {
    // The flag is set on a copy that goes to the server. The lists may be rebuilt before the
    // answer comes, so the entry is looked up again by SameMail then, not through a pointer kept
    // from now.
    LogActionItem read = entry;
    read.isRead = true;
    // Read once the server has stored it so: a refused save leaves the entry unread, to be read again.
    SaveMail(read, [this, entry, done = std::move(done)](std::optional<std::string> error) {
        if (!error) {
            bool changed = false;
            // Each list holds its own copy of a mail, so both need the flag.
            for (auto* list : {&listMail_, &mailItems_})
                for (LogActionItem& item : *list)
                    if (SameMail(item, entry) && !item.isRead) {
                        item.isRead = true;
                        changed = true;
                    }
            // An entry that was already read changes nothing and raises no notification, though
            // `done` still hears of the success.
            if (changed) Changed();
        }
        if (done) done(!error);
    });
}

// Both conditions must hold: of an unread entry with doneAction 0, a read one with 0 and an unread
// one with 1, only the first counts.
int MailBox::GetMailNotRead() const {
    return static_cast<int>(std::count_if(mailItems_.begin(), mailItems_.end(), [](const LogActionItem& entry) {
        return entry.doneAction == 0 && !entry.isRead;
    }));
}

// Entries waiting for an action come first, and within each group the newest leads. Waiting
// entries at times 100 and 200 and a finished one at 300 end up as 200, 100, 300.
void MailBox::SortMail(std::vector<LogActionItem>& list) {
    std::stable_sort(list.begin(), list.end(), [](const LogActionItem& a, const LogActionItem& b) {
        const bool aWaits = a.doneAction == 0, bWaits = b.doneAction == 0;
        if (aWaits != bWaits) return aWaits;
        return a.timeStamp > b.timeStamp;
    });
}

// Looks through the backend's mail only, so a row that came from the guild's action log is not
// found. The time stamp must match exactly.
std::optional<LogActionItem> MailBox::GetMail(double timeStamp, int32_t type) const {
    for (const LogActionItem& entry : listMail_)
        if (entry.type == type && entry.timeStamp == timeStamp) return entry;
    return std::nullopt;
}

// Takes the leaders' requests out of the joined list only; listMail_ keeps them, so GetMail can
// still find them.
void MailBox::ClearMailLeader() {
    std::erase_if(mailItems_, IsLeaderMail);
    Changed();
}

void MailBox::ClearMailUserId(const std::string& userId) {
    std::erase_if(mailItems_, [&](const LogActionItem& entry) { return entry.playerId == userId; });
    Changed();
}

void MailBox::ResetMailBox() {
    auto guild = [](const LogActionItem& entry) { return entry.isGuildMail; };
    std::erase_if(listMail_, guild);
    std::erase_if(mailItems_, guild);
    Changed();
}

// The preferences are written once after the loop, not once for each entry.
void MailBox::CheckNewMail() {
    for (const LogActionItem& entry : mailItems_) Remember(entry);
    SaveMailPref();
}

void MailBox::Remember(const LogActionItem& entry) {
    auto& saved = mailPrefs_.mails;
    // The version saved first stays: a mail met again, even with other flags, does not update the
    // copy.
    if (std::any_of(saved.begin(), saved.end(), [&](const LogActionItem& s) { return SameMail(s, entry); })) return;
    saved.push_back(entry);
    // Up to the limit the copy stays in order of arrival. A 201st entry sorts it newest first and
    // cuts the oldest, which may be the one just added.
    if (saved.size() > kMaxSavedMails) {
        std::sort(saved.begin(), saved.end(),
                  [](const LogActionItem& a, const LogActionItem& b) { return a.timeStamp > b.timeStamp; });
        saved.resize(kMaxSavedMails);
    }
}

void MailBox::SaveMailPref() {
    if (services_.writePref) services_.writePref(Protocol::WriteRecord(mailPrefs_).ToText());
}

}  // namespace Game
