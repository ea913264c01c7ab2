/*
 * Fills the community popup's two lists of rows and its invitation text, and opens the popup from
 * the settings row. Rows are collected once at start; each showing empties them and sends up to
 * three independent requests, whose answers fill their own part whenever they arrive. Every reply
 * goes through a weak reference to the popup, since it may have been destroyed meanwhile. Taps
 * read the link stored in the row, so a row and its text must be filled together.
 */
#include "client/accounts/community_screens.h"

#include <fmt/format.h>

#include <stdexcept>

#include "client/backend/logins/database_manager.h"
#include "client/backend/logins/login_requests.h"
#include "client/backend/logins/tavendor_id_manager.h"
#include "client/data/localization/localization_mgr.h"
#include "client/data/player/account/application_user.h"
#include "client/ui_kit/utils.h"
#include "platform/base/enum_names.h"
#include "platform/base/log.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/ui/ui_canvas.h"
#include "protocol/account_records.h"

namespace Game {

std::string ReferFriendParam(const std::string& playerId) { return "?type=referFriend?refererId=" + playerId; }

std::string VideoLink(const std::string& vid) { return "https://youtu.be/" + vid; }

void PUCommunity::OnStart() {
    linkRows_ = CollectRows("links");
    // The rows have to exist before the popup is filled, as FillRows only writes into rows found
    // here and makes none.
    videoRows_ = CollectRows("videos");
    if (!ifVideo || !txtInvite) throw std::logic_error("the community popup needs its video field and invite text");
}

// Turns the children of "panel/links" or "panel/videos" into rows and hides them until links come.
// A child without a button or without a "text" child holding a text is passed over; a list that
// yields no row at all throws.
std::vector<PUCommunity::Row> PUCommunity::CollectRows(const char* list) {
    Engine::Object* parent = Owner().Find(std::string("panel/") + list);
    if (!parent) throw std::logic_error(std::string("the community popup has no list ") + list);
    std::vector<Row> rows;
    const bool video = std::string_view(list) == "videos";
    for (Engine::Object* child : parent->Children()) {
        auto* button = child->Get<Engine::UiButton>();
        Engine::Object* label = child->Find("text");
        if (!button || !label || !label->Get<Engine::UiText>()) continue;
        Row row;
        row.object = Engine::Ref<Engine::Object>(*child);
        row.text = Engine::Ref<Engine::UiText>(label->Require<Engine::UiText>());
        // The click remembers the position in the rows, not among the children: if the first child
        // is skipped, the second child is row 0. An index also stays right when the vector grows
        // or is moved into its member.
        const std::size_t at = rows.size();
        row.clicked = button->clicked.Connect([this, video, at] { ClickRow(video, at); });
        rows.push_back(std::move(row));
        child->SetActive(false);
    }
    if (rows.empty()) throw std::logic_error(std::string("the community popup's list ") + list + " has no rows");
    return rows;
}

void PUCommunity::OnShowPopup() {
    PopupBase::OnShowPopup();
    // Emptied first, so a second showing does not present the links of the first while the new
    // replies are on their way, or when they fail.
    FillRows(linkRows_, {});
    FillRows(videoRows_, {});
    if (txtInvite) txtInvite->text.clear();
    if (!links || !links->tavendor) return;
    LocalizationMgr* texts = services ? services->Texts() : nullptr;
    const std::string lang = Base::EnumToString(texts ? texts->CurrentSystemLang() : Language::English);
    const Engine::Ref<PUCommunity> self(*this);
    links->tavendor->GetCommunityLinks(lang, [self](const FunctionDataReturn& reply) {
        PUCommunity* popup = self.Get();
        if (!popup) return;
        if (reply.Failed()) {
            Base::Log::Warn("community links refused ({}): {}", reply.errorCode, reply.msg);
            return;
        }
        // The community pages come in the same reply field as the recommended videos do; a reply
        // without the list hides all the rows.
        popup->FillRows(popup->linkRows_, reply.listRecommendVideos.value_or(std::vector<std::string>{}));
    });
    // 49 battles ask for "BEGIN", 50 for "ADVANCE"; without a user the count is 0 and the
    // beginners' videos are asked for.
    const int32_t battles = links->user ? links->user->GetMainPlayer().playerMatch.battle : 0;
    links->tavendor->GetRecommendVideos(
        lang, battles < kAdvancedVideoBattles ? "BEGIN" : "ADVANCE", [self](const FunctionDataReturn& reply) {
            PUCommunity* popup = self.Get();
            if (!popup) return;
            if (reply.Failed()) {
                Base::Log::Warn("recommended videos refused ({}): {}", reply.errorCode, reply.msg);
                return;
            }
            // The server names videos by id only, so each id becomes a page address before it is
            // stored for copying.
            std::vector<std::string> pages;
            for (const std::string& vid : reply.listRecommendVideos.value_or(std::vector<std::string>{}))
                pages.push_back(VideoLink(vid));
            popup->FillRows(popup->videoRows_, pages);
        });
    if (links->cloud && links->user) {
        links->cloud->CreateShortLink(ReferFriendParam(links->user->MainPlayerId()),
                                      [self](const std::string& link, int32_t result) {
                                          PUCommunity* popup = self.Get();
                                          if (!popup || !popup->txtInvite) return;
                                          // A negative result is shown in place of the link, as
                                          // "error=-2" for -2. OnClickCopyInvite knows a failure
                                          // by that prefix, so the two must change together.
                                          popup->txtInvite->text = result >= 0 ? link : fmt::format("error={}", result);
                                      });
    }
}

std::vector<std::string> PUCommunity::Shown(const std::vector<Row>& rows) {
    std::vector<std::string> shown;
    for (const Row& row : rows)
        if (row.object && row.object->ActiveSelf()) shown.push_back(row.link);
    return shown;
}

// Every row is rewritten on each call: three rows given two links show two and hide the third,
// while a fourth link would be dropped. An empty string among the links hides its row too.
void PUCommunity::FillRows(std::vector<Row>& rows, const std::vector<std::string>& given) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Row& row = rows[i];
        row.link = i < given.size() ? given[i] : std::string();
        if (row.text) row.text->text = row.link;
        if (row.object) row.object->SetActive(!row.link.empty());
    }
}

// Reads the link at the time of the tap, so the connection made in CollectRows serves whatever was
// filled in since. A row past the end or without a link does nothing.
void PUCommunity::ClickRow(bool video, std::size_t row) {
    const std::vector<Row>& rows = video ? videoRows_ : linkRows_;
    if (row < rows.size() && !rows[row].link.empty()) Copy(rows[row].link);
}

void PUCommunity::OnClickCopyInvite() {
    const std::string link = InviteLink();
    // An error's text is no link to hand on.
    if (link.empty() || link.starts_with("error=")) return;
    Copy(link);
}

void PUCommunity::Copy(const std::string& link) {
    // The clipboard is reached through the canvas above the popup.
    if (Engine::UiCanvas* canvas = Owner().GetInParents<Engine::UiCanvas>(true)) Utils::CopyToClipboard(*canvas, link);
    Toast("GRH_SC_LINKCOPIED");
}

void PUCommunity::OnClickSubmit() {
    if (!links || !links->tavendor || !ifVideo) return;
    const std::string link = ifVideo->Text();
    // Checked here first, so text without a video id costs no request. The link is sent as typed,
    // not the extracted id.
    if (!TavendorIdManager::ExtractVID(link)) {
        Toast("SC_NOTI_INVALID_YOUTUBE_LINK");
        return;
    }
    const Engine::Ref<PUCommunity> self(*this);
    links->tavendor->SubmitYoutubeLinks(link, [self](const FunctionDataReturn& reply) {
        PUCommunity* popup = self.Get();
        if (!popup) return;
        if (!reply.Failed()) {
            // The field is emptied only on success; after a refusal the text stays for the player
            // to correct.
            if (popup->ifVideo) popup->ifVideo->SetText("");
            popup->Toast("SC_NOTI_SUBMIT_YOUTUBE_LINK_SUCC");
        } else {
            Base::Log::Warn("video refused ({}): {}", reply.errorCode, reply.msg);
            popup->Toast(reply.errorCode == Protocol::FunctionErrors::kTooMany ? "SC_NOTI_MAX_YOUTUBE_LINK_UPLOAD"
                                                                               : "SC_NOTI_INVALID_YOUTUBE_LINK");
        }
    });
}

void PUCommunity::Toast(const char* key) const {
    // Without a text lookup the key itself is shown.
    if (links && links->toast) links->toast(links->text ? links->text(key) : std::string(key));
}

void CommunityRow::OnCreated() {
    Engine::Object* button = Owner().Find("btnCommunity");
    if (!button || !button->Get<Engine::UiButton>())
        throw std::logic_error("the community row needs a btnCommunity button");
    // `links` is read when the button is tapped, so it may be set after the row is created.
    clicked_ = button->Require<Engine::UiButton>().clicked.Connect([this] {
        if (links && links->openPopup) links->openPopup(kPopupCommunity);
    });
}

}  // namespace Game
