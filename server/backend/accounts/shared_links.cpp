/*
 * Serves five named functions and keeps the four tables behind them. RunSharedLinkFunction picks
 * the branch, and the branch checks its attributes and answers with a list, a message or a
 * refusal; the reads come before the log-in check and the writes after it. SetCommunityLinks and
 * SetRecommendedVideos fill the lists those reads return, and SubmittedVideos reads back what
 * UploadVideo stored. Nothing is held in memory between calls: the state lives in the store and is
 * reached through the caller's transaction. Bad input gets an error code from the functions but an
 * exception from the two setters.
 */
#include "server/backend/accounts/shared_links.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>

#include "platform/base/log.h"
#include "platform/services/url_base64.h"

namespace Server {

namespace Errors = Protocol::FunctionErrors;

namespace {

// These limits count bytes, not characters, and are inclusive: a text of exactly the limit passes.
constexpr std::size_t kMostLinkBytes = 512;
constexpr std::size_t kMostNameBytes = 32;
constexpr std::size_t kMostValueBytes = 64;
constexpr std::size_t kMostParamBytes = 256;
// The parameters a game link carries, and the types a link may have.
constexpr std::array kParamKeys = {std::string_view("type"), std::string_view("streamerId"),
                                   std::string_view("refererId"), std::string_view("campaign")};
constexpr std::array kLinkTypes = {std::string_view("streamerGift"), std::string_view("referFriend"),
                                   std::string_view("ads")};
// The read and the setter both check against this list, so no videos can be stored under a phase
// that a request could not ask for.
constexpr std::array kBattlePhases = {std::string_view("BEGIN"), std::string_view("ADVANCE")};

// The log line has to come before the reply is filled, because the message is moved into it.
Protocol::FunctionReply Refuse(const std::string& function, int32_t code, std::string message) {
    Base::Log::Warn("function {} refused ({}): {}", function, code, message);
    Protocol::FunctionReply reply;
    reply.errorCode = code;
    reply.msg = std::move(message);
    return reply;
}

// An exact, case-sensitive match. None of the lists here holds an empty text, so an attribute left
// empty is refused.
bool Among(std::string_view text, const auto& list) { return std::find(list.begin(), list.end(), text) != list.end(); }

// Letters, digits, "-" and "_": video ids, parameter values, link codes.
bool PlainValue(std::string_view text, std::size_t most) {
    // The empty text needs its own check, since all_of is true when there are no characters. The
    // lambda takes unsigned char because isalnum is undefined for the negative values a plain char
    // can hold.
    return !text.empty() && text.size() <= most && std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_';
    });
}

// A language's name as the game sends it ("English"), or "" for every language.
bool LanguageName(std::string_view text) { return text.empty() || PlainValue(text, kMostNameBytes); }

// "?key=value" parameters of known keys, the type first and known: what a long link carries after its base.
bool LinkParams(std::string_view param) {
    // An empty param fails here too, so the loop below runs at least once and a true result means
    // a type was seen.
    if (param.size() > kMostParamBytes || !param.starts_with("?")) return false;
    bool first = true;
    // Each round starts with `at` on a "?". For "?type=ads?campaign=x1" the first round finds the
    // next "?" at 9 and takes the 8 bytes "type=ads"; the second starts at 9, finds no further "?"
    // and takes the rest, "campaign=x1".
    for (std::size_t at = 0; at < param.size();) {
        const std::size_t next = param.find('?', at + 1);
        const std::string_view pair = param.substr(at + 1, next == std::string_view::npos ? next : next - at - 1);
        const std::size_t equals = pair.find('=');
        // This also refuses a bare or trailing "?", whose pair is empty.
        if (equals == std::string_view::npos) return false;
        // The split is at the first "=". A second one lands in the value, where PlainValue refuses
        // it.
        const std::string_view key = pair.substr(0, equals), value = pair.substr(equals + 1);
        if (!Among(key, kParamKeys) || !PlainValue(value, kMostValueBytes)) return false;
        // Only the first pair is held to the known types, so "?campaign=x1?type=ads" is refused
        // although both keys are known.
        if (first && (key != "type" || !Among(value, kLinkTypes))) return false;
        first = false;
        at = next == std::string_view::npos ? param.size() : next;
    }
    return true;
}

// The language's own list, else the one for every language.
std::vector<std::string> LanguageOrEvery(const std::string& lang, const auto& read) {
    // `read` runs one query for a language. When "English" has no rows it runs again for ""; when
    // the language is already "" the second query is skipped, as it would be the same one.
    std::vector<std::string> list = read(lang);
    if (list.empty() && !lang.empty()) list = read(std::string());
    return list;
}

// Keeps the order of the rows, and takes only column 0, so a query passed here must select the
// wanted text first.
std::vector<std::string> Column(const std::vector<SqlRow>& rows) {
    std::vector<std::string> texts;
    for (const SqlRow& row : rows) texts.push_back(row.Text(0));
    return texts;
}

// An empty list is an answer like any other: the error code is left as a new reply has it.
Protocol::FunctionReply Listed(std::vector<std::string> list) {
    Protocol::FunctionReply reply;
    reply.listResult = std::move(list);
    return reply;
}

Protocol::FunctionReply UploadVideo(Transaction& tx, const std::string& vid, const std::string& playerId, int64_t now) {
    const std::string name(Protocol::kFunctionUploadVideoLink);
    if (!PlainValue(vid, kMostValueBytes)) return Refuse(name, Errors::kBadArguments, "the video id is not valid");
    Protocol::FunctionReply reply;
    // The lookup is by video alone, so a video put forward by one player is not stored again for
    // another. It comes before the day's count, so a repeat gets this friendly answer even from a
    // player who has used up the day, and it is no error.
    if (!tx.Query("SELECT 1 FROM submitted_videos WHERE vid = ?", {vid}).empty()) {
        reply.msg = "the video was put forward already";
        return reply;
    }
    // The day is the last 86400 seconds, not a calendar day. With ten videos in that window the
    // eleventh is refused, and room returns as each one becomes a full day old.
    if (tx.Query("SELECT COUNT(*) FROM submitted_videos WHERE player_id = ? AND submitted_at > ?",
                 {playerId, now - 86400})
            .at(0)
            .Int(0) >= kVideosPerDay)
        return Refuse(name, Errors::kTooMany, "too many videos today: try again tomorrow");
    tx.Execute("INSERT INTO submitted_videos (vid, player_id, submitted_at) VALUES (?, ?, ?)", {vid, playerId, now});
    Base::Log::Info("player {} put video {} forward", playerId, vid);
    reply.msg = "the video was put forward";
    return reply;
}

Protocol::FunctionReply CreateShortLink(Transaction& tx, const std::string& param, const std::string& playerId,
                                        int64_t now) {
    const std::string name(Protocol::kFunctionCreateShortLink);
    // Checked before anything is stored, so OpenShortLink can hand the target out as it stands.
    if (!LinkParams(param)) return Refuse(name, Errors::kBadArguments, "the link's parameters are not valid");
    // The same link asked for again is the same short link.
    if (auto rows = tx.Query("SELECT code FROM short_links WHERE player_id = ? AND target = ?", {playerId, param});
        !rows.empty())
        return Listed({rows[0].Text(0)});
    // Counted over the same sliding day as the videos, but only for a link that is new: asking for
    // an existing one returned above and costs nothing.
    if (tx.Query("SELECT COUNT(*) FROM short_links WHERE player_id = ? AND created_at > ?", {playerId, now - 86400})
            .at(0)
            .Int(0) >= kShortLinksPerDay)
        return Refuse(name, Errors::kTooMany, "too many links today: try again tomorrow");
    // libsodium must be started before its random bytes are drawn. Starting it again is harmless
    // and returns 1, so only a negative result is a failure.
    if (sodium_init() < 0) throw std::runtime_error("libsodium failed to start");
    std::string bytes(kShortLinkBytes, '\0');
    randombytes_buf(bytes.data(), bytes.size());
    // Nine bytes make exactly twelve base64 characters with no padding, as 9 is a multiple of 3.
    const std::string code = ::Services::ToBase64(bytes);
    tx.Execute("INSERT INTO short_links (code, target, player_id, created_at) VALUES (?, ?, ?, ?)",
               {code, param, playerId, now});
    Base::Log::Info("player {} made a short link", playerId);
    return Listed({code});
}

Protocol::FunctionReply OpenShortLink(Transaction& tx, const std::string& code) {
    const std::string name(Protocol::kFunctionOpenShortLink);
    // The bound is 18 characters, above the twelve of an issued code; it keeps odd or very long
    // text out of the query, and a well-formed unknown code goes on to "no such link".
    if (!PlainValue(code, 2 * kShortLinkBytes))
        return Refuse(name, Errors::kBadArguments, "the short link is not valid");
    auto rows = tx.Query("SELECT target FROM short_links WHERE code = ?", {code});
    if (rows.empty()) return Refuse(name, Errors::kNotFound, "no such link");
    return Listed({rows[0].Text(0)});
}

}  // namespace

bool IsSharedLinkFunction(std::string_view name) {
    return name == Protocol::kFunctionGetCommunityLinks || name == Protocol::kFunctionUploadVideoLink ||
           name == Protocol::kFunctionGetRecommendVideos || name == Protocol::kFunctionCreateShortLink ||
           name == Protocol::kFunctionOpenShortLink;
}

// The order of the branches is the access rule: what stands above the playerId check answers
// without a log-in, what stands below may dereference playerId. A new function that needs a player
// belongs below it. An unknown name is told to log in first when there is no player, and reaches
// the last line only when there is one.
Protocol::FunctionReply RunSharedLinkFunction(Transaction& tx, const std::string& name,
                                              const Protocol::SharedLinkAttributes& attributes,
                                              const std::optional<std::string>& playerId, int64_t nowSeconds) {
    if (name == Protocol::kFunctionGetCommunityLinks) {
        if (!LanguageName(attributes.countryCode))
            return Refuse(name, Errors::kBadArguments, "the language is not valid");
        return Listed(LanguageOrEvery(attributes.countryCode, [&](const std::string& lang) {
            return Column(tx.Query("SELECT url FROM community_links WHERE lang = ? ORDER BY position", {lang}));
        }));
    }
    if (name == Protocol::kFunctionGetRecommendVideos) {
        if (!LanguageName(attributes.lang) || !Among(attributes.battlePhase, kBattlePhases))
            return Refuse(name, Errors::kBadArguments, "the language or battle phase is not valid");
        return Listed(LanguageOrEvery(attributes.lang, [&](const std::string& lang) {
            return Column(
                tx.Query("SELECT vid FROM recommended_videos WHERE lang = ? AND battle_phase = ? ORDER BY position",
                         {lang, attributes.battlePhase}));
        }));
    }
    if (name == Protocol::kFunctionOpenShortLink) return OpenShortLink(tx, attributes.link);
    if (!playerId) return Refuse(name, Errors::kNotVerified, "log in first");
    if (name == Protocol::kFunctionUploadVideoLink) return UploadVideo(tx, attributes.vid, *playerId, nowSeconds);
    if (name == Protocol::kFunctionCreateShortLink) return CreateShortLink(tx, attributes.param, *playerId, nowSeconds);
    return Refuse(name, Errors::kBadArguments, "the server serves no function " + name);
}

bool IsWebLink(std::string_view text) {
    if (text.size() > kMostLinkBytes) return false;
    std::string_view rest;
    if (text.starts_with("https://"))
        rest = text.substr(8);
    else if (text.starts_with("http://"))
        rest = text.substr(7);
    else
        return false;
    // The host ends at the first "/", "?" or "#", or is all of the rest when none is there.
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    // The search for a dot comes first for a reason: an empty host fails it, so front() and back()
    // are never called on an empty view.
    if (host.find('.') == std::string_view::npos || host.front() == '.' || host.back() == '.') return false;
    // The colon lets a port through. An "@" is not in the set, so an address with a user name
    // before the host is refused.
    if (!std::all_of(host.begin(), host.end(),
                     [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '-' || c == ':'; }))
        return false;
    // Runs over the host, path and query alike. The range 0x21 to 0x7e shuts out blanks, control
    // characters and all non-ASCII bytes, so such characters must arrive percent-encoded.
    return std::all_of(rest.begin(), rest.end(), [](unsigned char c) {
        return c > 0x20 && c < 0x7f && c != '"' && c != '\'' && c != '<' && c != '>' && c != '\\';
    });
}

void SetCommunityLinks(Transaction& tx, const std::string& lang, const std::vector<std::string>& urls) {
    if (!LanguageName(lang)) throw std::invalid_argument("the language '" + lang + "' is not valid");
    if (urls.size() > kMostCommunityLinks)
        throw std::invalid_argument("at most " + std::to_string(kMostCommunityLinks) + " community links");
    // Every entry is checked before the DELETE, so a bad one leaves the old list untouched.
    for (const std::string& url : urls)
        if (!IsWebLink(url)) throw std::invalid_argument("'" + url + "' is not a web link");
    // The new list replaces the old one whole, with positions counted from 0 in the order given.
    // With no urls only the DELETE runs, and readers of that language fall back to the list for
    // "".
    tx.Execute("DELETE FROM community_links WHERE lang = ?", {lang});
    for (std::size_t i = 0; i < urls.size(); ++i)
        tx.Execute("INSERT INTO community_links (lang, position, url) VALUES (?, ?, ?)",
                   {lang, static_cast<int64_t>(i), urls[i]});
}

void SetRecommendedVideos(Transaction& tx, const std::string& lang, const std::string& battlePhase,
                          const std::vector<std::string>& vids) {
    if (!LanguageName(lang)) throw std::invalid_argument("the language '" + lang + "' is not valid");
    if (!Among(battlePhase, kBattlePhases))
        throw std::invalid_argument("the battle phase is BEGIN or ADVANCE, not '" + battlePhase + "'");
    if (vids.size() > kMostRecommendedVideos)
        throw std::invalid_argument("at most " + std::to_string(kMostRecommendedVideos) + " recommended videos");
    for (const std::string& vid : vids)
        if (!PlainValue(vid, kMostValueBytes)) throw std::invalid_argument("'" + vid + "' is not a video id");
    // Only this pair of language and phase is replaced: setting BEGIN leaves the ADVANCE list of
    // the same language alone.
    tx.Execute("DELETE FROM recommended_videos WHERE lang = ? AND battle_phase = ?", {lang, battlePhase});
    for (std::size_t i = 0; i < vids.size(); ++i)
        tx.Execute("INSERT INTO recommended_videos (lang, battle_phase, position, vid) VALUES (?, ?, ?, ?)",
                   {lang, battlePhase, static_cast<int64_t>(i), vids[i]});
}

// Videos submitted in the same second are ordered by id, which keeps the listing stable.
std::vector<SubmittedVideo> SubmittedVideos(Transaction& tx) {
    std::vector<SubmittedVideo> videos;
    for (const SqlRow& row :
         tx.Query("SELECT vid, player_id, submitted_at FROM submitted_videos ORDER BY submitted_at DESC, vid"))
        videos.push_back({row.Text(0), row.Text(1), row.Int(2)});
    return videos;
}

}  // namespace Server
