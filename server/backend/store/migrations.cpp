#include "server/backend/store/migrations.h"

#include <string>

namespace Server {

namespace {

constexpr Migration kMigrations[] = {
    {1, "players, device log-ins, roles, grant keys", R"sql(
CREATE TABLE players (
    player_id TEXT PRIMARY KEY,
    created_at BIGINT NOT NULL,
    session_number BIGINT NOT NULL DEFAULT 0,
    clock_offset_ms BIGINT NOT NULL DEFAULT 0
);
CREATE TABLE device_logins (
    device_id TEXT PRIMARY KEY,
    player_id TEXT NOT NULL REFERENCES players (player_id)
);
CREATE INDEX device_logins_player ON device_logins (player_id);
CREATE TABLE player_roles (
    player_id TEXT NOT NULL REFERENCES players (player_id),
    role TEXT NOT NULL,
    granted_at BIGINT NOT NULL,
    PRIMARY KEY (player_id, role)
);
CREATE TABLE grant_keys (
    player_id TEXT NOT NULL,
    grant_key TEXT NOT NULL,
    reply TEXT,
    created_at BIGINT NOT NULL,
    PRIMARY KEY (player_id, grant_key)
);
)sql"},
    {2, "profiles, account logins and secrets, provider links, bans, settings, maker e-mails and codes", R"sql(
CREATE TABLE player_profiles (
    player_id TEXT PRIMARY KEY REFERENCES players (player_id),
    player_name TEXT NOT NULL DEFAULT '',
    level BIGINT NOT NULL DEFAULT 1,
    exp BIGINT NOT NULL DEFAULT 0,
    avatar BIGINT NOT NULL DEFAULT 0,
    arena BIGINT NOT NULL DEFAULT 1,
    max_arena BIGINT NOT NULL DEFAULT 1,
    star BIGINT NOT NULL DEFAULT 0,
    total_trophie BIGINT NOT NULL DEFAULT 0,
    trophie_in_arena BIGINT NOT NULL DEFAULT 0,
    coin BIGINT NOT NULL DEFAULT 0,
    gem BIGINT NOT NULL DEFAULT 0,
    battle_key BIGINT NOT NULL DEFAULT 0,
    pig_key BIGINT NOT NULL DEFAULT 0,
    max_battle_key BIGINT NOT NULL DEFAULT 240,
    hero_using BIGINT NOT NULL DEFAULT 0,
    skin_using BIGINT NOT NULL DEFAULT 0,
    skill_one BIGINT NOT NULL DEFAULT 1,
    skill_two BIGINT NOT NULL DEFAULT 2,
    battles BIGINT NOT NULL DEFAULT 0,
    wins BIGINT NOT NULL DEFAULT 0,
    defeats BIGINT NOT NULL DEFAULT 0,
    referrer_id TEXT NOT NULL DEFAULT '',
    synced_at BIGINT NOT NULL DEFAULT 0
);
CREATE TABLE account_logins (
    user_name TEXT PRIMARY KEY,
    player_id TEXT NOT NULL UNIQUE REFERENCES players (player_id),
    account_type BIGINT NOT NULL,
    email TEXT NOT NULL DEFAULT ''
);
CREATE TABLE account_secrets (
    secret_id TEXT PRIMARY KEY,
    user_name TEXT NOT NULL REFERENCES account_logins (user_name),
    secret_hash TEXT NOT NULL,
    created_at BIGINT NOT NULL
);
CREATE INDEX account_secrets_user ON account_secrets (user_name, created_at);
CREATE TABLE provider_links (
    provider TEXT NOT NULL,
    subject TEXT NOT NULL,
    player_id TEXT NOT NULL REFERENCES players (player_id),
    email TEXT NOT NULL DEFAULT '',
    linked_at BIGINT NOT NULL,
    PRIMARY KEY (provider, subject)
);
CREATE UNIQUE INDEX provider_links_player ON provider_links (player_id, provider);
CREATE TABLE spent_codes (
    nonce TEXT PRIMARY KEY,
    expires_at BIGINT NOT NULL
);
CREATE TABLE bans (
    player_id TEXT PRIMARY KEY REFERENCES players (player_id),
    until_at BIGINT NOT NULL,
    reason TEXT NOT NULL DEFAULT '',
    banned_at BIGINT NOT NULL
);
CREATE TABLE server_settings (
    name TEXT PRIMARY KEY,
    value TEXT NOT NULL
);
CREATE TABLE maker_emails (
    email TEXT PRIMARY KEY,
    player_id TEXT REFERENCES players (player_id),
    registered_at BIGINT NOT NULL
);
CREATE TABLE maker_codes (
    email TEXT PRIMARY KEY,
    code_hash TEXT NOT NULL,
    expires_at BIGINT NOT NULL,
    tries_left BIGINT NOT NULL,
    sent_at BIGINT NOT NULL
);
CREATE TABLE verified_emails (
    player_id TEXT NOT NULL REFERENCES players (player_id),
    session_number BIGINT NOT NULL,
    email TEXT NOT NULL,
    expires_at BIGINT NOT NULL,
    PRIMARY KEY (player_id, email)
);
)sql"},
    {3, "player data: cosmetics worn, rename tickets, heroes, skills, skins, owned items, emote deck, season rewards",
     R"sql(
ALTER TABLE player_profiles ADD COLUMN avatar_frame BIGINT NOT NULL DEFAULT 0;
ALTER TABLE player_profiles ADD COLUMN ship BIGINT NOT NULL DEFAULT 0;
ALTER TABLE player_profiles ADD COLUMN change_name_ticket BIGINT NOT NULL DEFAULT 1;
ALTER TABLE player_profiles ADD COLUMN change_name_amount BIGINT NOT NULL DEFAULT 1;
ALTER TABLE player_profiles ADD COLUMN status_playing BIGINT NOT NULL DEFAULT 0;
CREATE TABLE player_heroes (
    player_id TEXT NOT NULL REFERENCES players (player_id),
    hero_type BIGINT NOT NULL,
    cards BIGINT NOT NULL DEFAULT 0,
    level BIGINT NOT NULL DEFAULT 0,
    state BIGINT NOT NULL DEFAULT 0,
    skin_selected BIGINT NOT NULL DEFAULT 0,
    PRIMARY KEY (player_id, hero_type)
);
CREATE TABLE player_skills (
    player_id TEXT NOT NULL REFERENCES players (player_id),
    skill_type BIGINT NOT NULL,
    cards BIGINT NOT NULL DEFAULT 0,
    level BIGINT NOT NULL DEFAULT 0,
    state BIGINT NOT NULL DEFAULT 0,
    PRIMARY KEY (player_id, skill_type)
);
CREATE TABLE player_skins (
    player_id TEXT NOT NULL REFERENCES players (player_id),
    skin_id BIGINT NOT NULL,
    PRIMARY KEY (player_id, skin_id)
);
CREATE TABLE player_items (
    player_id TEXT NOT NULL REFERENCES players (player_id),
    item_type BIGINT NOT NULL,
    item_id BIGINT NOT NULL,
    PRIMARY KEY (player_id, item_type, item_id)
);
CREATE TABLE player_emote_deck (
    player_id TEXT NOT NULL REFERENCES players (player_id),
    slot BIGINT NOT NULL,
    emote_id BIGINT NOT NULL,
    PRIMARY KEY (player_id, slot)
);
CREATE TABLE season_rewards (
    player_id TEXT NOT NULL REFERENCES players (player_id),
    season_id TEXT NOT NULL,
    coin BIGINT NOT NULL,
    gem BIGINT NOT NULL,
    next_expire BIGINT NOT NULL,
    claimed_at BIGINT,
    PRIMARY KEY (player_id, season_id)
);
)sql"},
    {4, "parties, their members, invitations, blocks, presence, the matchmaking queue and matches", R"sql(
CREATE TABLE parties (
    party_id TEXT PRIMARY KEY,
    host_id TEXT NOT NULL,
    game_mode BIGINT NOT NULL,
    event_id TEXT NOT NULL,
    event_type TEXT NOT NULL,
    region BIGINT NOT NULL,
    max_players BIGINT NOT NULL,
    state BIGINT NOT NULL DEFAULT 0,
    matched_at BIGINT NOT NULL DEFAULT 0,
    created_at BIGINT NOT NULL
);
CREATE TABLE party_members (
    player_id TEXT PRIMARY KEY,
    party_id TEXT NOT NULL REFERENCES parties (party_id),
    display_name TEXT NOT NULL,
    ready BIGINT NOT NULL DEFAULT 0,
    regions TEXT NOT NULL DEFAULT '{}',
    joined_seq BIGINT NOT NULL
);
CREATE INDEX party_members_by_party ON party_members (party_id, joined_seq);
CREATE TABLE party_invitations (
    invited_id TEXT NOT NULL,
    inviter_id TEXT NOT NULL,
    party_id TEXT NOT NULL,
    sent_at BIGINT NOT NULL,
    PRIMARY KEY (invited_id, inviter_id)
);
CREATE TABLE player_blocks (
    player_id TEXT NOT NULL,
    blocked_id TEXT NOT NULL,
    expires_at BIGINT NOT NULL,
    PRIMARY KEY (player_id, blocked_id)
);
CREATE TABLE player_presence (
    player_id TEXT PRIMARY KEY,
    session_number BIGINT NOT NULL
);
CREATE TABLE matchmaking_tickets (
    party_id TEXT PRIMARY KEY,
    queue TEXT NOT NULL,
    in_game_mode BIGINT NOT NULL,
    trophie BIGINT NOT NULL,
    size BIGINT NOT NULL,
    regions TEXT NOT NULL,
    enqueued_ms BIGINT NOT NULL
);
CREATE INDEX matchmaking_tickets_by_queue ON matchmaking_tickets (queue, enqueued_ms);
CREATE TABLE matches (
    match_id TEXT PRIMARY KEY,
    room TEXT NOT NULL UNIQUE,
    in_game_mode BIGINT NOT NULL,
    region BIGINT NOT NULL,
    created_at BIGINT NOT NULL
);
CREATE TABLE match_players (
    match_id TEXT NOT NULL REFERENCES matches (match_id),
    player_id TEXT NOT NULL,
    party_id TEXT NOT NULL,
    place BIGINT NOT NULL,
    PRIMARY KEY (match_id, player_id)
);
CREATE INDEX match_players_by_player ON match_players (player_id);
)sql"},
    {5, "daily key claims, video key bonuses, streamer gifts, mail", R"sql(
CREATE TABLE mode_key_caps (
    player_id TEXT NOT NULL REFERENCES players (player_id),
    game_mode BIGINT NOT NULL,
    max_keys BIGINT NOT NULL,
    PRIMARY KEY (player_id, game_mode)
);
CREATE TABLE ad_key_days (
    player_id TEXT NOT NULL REFERENCES players (player_id),
    day BIGINT NOT NULL,
    used BIGINT NOT NULL,
    PRIMARY KEY (player_id, day)
);
CREATE TABLE streamer_gifts (
    viewer_id TEXT PRIMARY KEY REFERENCES players (player_id),
    streamer_id TEXT NOT NULL,
    claimed_at BIGINT NOT NULL
);
CREATE TABLE mail (
    player_id TEXT NOT NULL REFERENCES players (player_id),
    mail_type BIGINT NOT NULL,
    time_stamp BIGINT NOT NULL,
    entry TEXT NOT NULL,
    is_read BIGINT NOT NULL DEFAULT 0,
    done_action BIGINT NOT NULL DEFAULT 0,
    PRIMARY KEY (player_id, mail_type, time_stamp)
);
CREATE INDEX profiles_trophies ON player_profiles (total_trophie, player_id);
CREATE INDEX profiles_wins ON player_profiles (wins, player_id);
)sql"},
    {6, "verified matches, battle payments, match statistics, battle logs", R"sql(
CREATE TABLE verified_matches (
    room TEXT PRIMARY KEY,
    in_game_mode BIGINT NOT NULL,
    end_tick BIGINT NOT NULL,
    tick_rate BIGINT NOT NULL,
    score_blue BIGINT NOT NULL,
    score_red BIGINT NOT NULL,
    verified_at BIGINT NOT NULL
);
CREATE TABLE verified_players (
    room TEXT NOT NULL REFERENCES verified_matches (room),
    player_id TEXT NOT NULL,
    slot BIGINT NOT NULL,
    team BIGINT NOT NULL,
    place BIGINT NOT NULL,
    result BIGINT NOT NULL,
    hero BIGINT NOT NULL,
    kills BIGINT NOT NULL,
    deaths BIGINT NOT NULL,
    assists BIGINT NOT NULL,
    stars BIGINT NOT NULL,
    super_star BIGINT NOT NULL,
    mvp BIGINT NOT NULL,
    PRIMARY KEY (room, player_id)
);
CREATE TABLE battle_payments (
    player_id TEXT NOT NULL REFERENCES players (player_id),
    room TEXT NOT NULL,
    reply TEXT NOT NULL,
    titles_counted BIGINT NOT NULL,
    paid_at BIGINT NOT NULL,
    PRIMARY KEY (player_id, room)
);
CREATE TABLE player_match_stats (
    player_id TEXT PRIMARY KEY REFERENCES players (player_id),
    win_streak BIGINT NOT NULL DEFAULT 0,
    cur_win_streak BIGINT NOT NULL DEFAULT 0,
    cur_wsm_rank BIGINT NOT NULL DEFAULT 0,
    mvp BIGINT NOT NULL DEFAULT 0,
    triple_kill BIGINT NOT NULL DEFAULT 0,
    mega_kill BIGINT NOT NULL DEFAULT 0
);
CREATE TABLE battle_logs (
    player_id TEXT NOT NULL REFERENCES players (player_id),
    room TEXT NOT NULL,
    ended_at BIGINT NOT NULL,
    entry TEXT NOT NULL,
    PRIMARY KEY (player_id, room)
);
)sql"},
    {7, "realtime nodes, the node each match is placed on", R"sql(
CREATE TABLE realtime_nodes (
    address TEXT PRIMARY KEY,
    region BIGINT NOT NULL,
    rooms BIGINT NOT NULL,
    capacity BIGINT NOT NULL,
    seen_ms BIGINT NOT NULL
);
ALTER TABLE matches ADD COLUMN node TEXT NOT NULL DEFAULT '';
)sql"},
    {8, "when a playing status began, battle payments of matches no server saw", R"sql(
ALTER TABLE player_profiles ADD COLUMN status_since BIGINT NOT NULL DEFAULT 0;
ALTER TABLE battle_payments ADD COLUMN unseen BIGINT NOT NULL DEFAULT 0;
)sql"},
    {9, "custom battles: each member's side, the bots of each side, the arena, and which matches are custom", R"sql(
ALTER TABLE party_members ADD COLUMN custom_team BIGINT NOT NULL DEFAULT 0;
ALTER TABLE parties ADD COLUMN blue_bots BIGINT NOT NULL DEFAULT 0;
ALTER TABLE parties ADD COLUMN red_bots BIGINT NOT NULL DEFAULT 0;
ALTER TABLE parties ADD COLUMN map_id BIGINT NOT NULL DEFAULT 3;
ALTER TABLE matches ADD COLUMN custom BIGINT NOT NULL DEFAULT 0;
)sql"},
    {10, "community links, submitted and recommended videos, short links", R"sql(
CREATE TABLE community_links (
    lang TEXT NOT NULL,
    position BIGINT NOT NULL,
    url TEXT NOT NULL,
    PRIMARY KEY (lang, position)
);
CREATE TABLE submitted_videos (
    vid TEXT PRIMARY KEY,
    player_id TEXT NOT NULL REFERENCES players (player_id),
    submitted_at BIGINT NOT NULL
);
CREATE INDEX submitted_videos_player ON submitted_videos (player_id, submitted_at);
CREATE TABLE recommended_videos (
    lang TEXT NOT NULL,
    battle_phase TEXT NOT NULL,
    position BIGINT NOT NULL,
    vid TEXT NOT NULL,
    PRIMARY KEY (lang, battle_phase, position)
);
CREATE TABLE short_links (
    code TEXT PRIMARY KEY,
    target TEXT NOT NULL,
    player_id TEXT NOT NULL REFERENCES players (player_id),
    created_at BIGINT NOT NULL
);
CREATE INDEX short_links_player ON short_links (player_id, created_at);
)sql"},
    {11, "the party mode of each match, the longest quick run of kills, hero and skill trophies, battle likes",
     R"sql(
ALTER TABLE verified_players ADD COLUMN max_consecutive_kill BIGINT NOT NULL DEFAULT 0;
ALTER TABLE matches ADD COLUMN game_mode BIGINT NOT NULL DEFAULT -1;
ALTER TABLE player_heroes ADD COLUMN trophie BIGINT NOT NULL DEFAULT 0;
ALTER TABLE player_skills ADD COLUMN trophie BIGINT NOT NULL DEFAULT 0;
ALTER TABLE battle_payments ADD COLUMN likes_counted BIGINT NOT NULL DEFAULT 0;
ALTER TABLE player_match_stats ADD COLUMN likes BIGINT NOT NULL DEFAULT 0;
)sql"},
    {12, "the players a waiting party was last told were found with it", R"sql(
ALTER TABLE matchmaking_tickets ADD COLUMN found TEXT NOT NULL DEFAULT '[]';
)sql"},
    {13, "the local identity provider's accounts and their achievements", R"sql(
CREATE TABLE identity_accounts (
    provider TEXT NOT NULL,
    subject TEXT NOT NULL,
    secret_hash TEXT NOT NULL,
    email TEXT NOT NULL DEFAULT '',
    display_name TEXT NOT NULL DEFAULT '',
    created_at BIGINT NOT NULL,
    PRIMARY KEY (provider, subject)
);
CREATE TABLE identity_achievements (
    subject TEXT NOT NULL,
    achievement TEXT NOT NULL,
    unlocked_at BIGINT NOT NULL,
    PRIMARY KEY (subject, achievement)
);
)sql"},
    {14, "the start of each mode's battle-key refill period", R"sql(
CREATE TABLE battle_key_periods (
    player_id TEXT NOT NULL REFERENCES players (player_id),
    game_mode BIGINT NOT NULL,
    started BIGINT NOT NULL,
    PRIMARY KEY (player_id, game_mode)
);
)sql"},
    {15, "each match player's team as its match started (-1 until then)", R"sql(
ALTER TABLE match_players ADD COLUMN team BIGINT NOT NULL DEFAULT -1;
)sql"},
    {16, "each login secret names the device it was issued to (empty: unknown)", R"sql(
ALTER TABLE account_secrets ADD COLUMN device_id TEXT NOT NULL DEFAULT '';
CREATE INDEX account_secrets_device ON account_secrets (user_name, device_id);
)sql"},
    {17, "the operator's gift codes and who redeemed each", R"sql(
CREATE TABLE gift_codes (
    code TEXT PRIMARY KEY,
    coin BIGINT NOT NULL,
    gem BIGINT NOT NULL,
    expires_at BIGINT NOT NULL,
    created_at BIGINT NOT NULL
);
CREATE TABLE gift_code_claims (
    code TEXT NOT NULL REFERENCES gift_codes (code),
    player_id TEXT NOT NULL REFERENCES players (player_id),
    claimed_at BIGINT NOT NULL,
    PRIMARY KEY (code, player_id)
);
)sql"},
    {18, "each player's record in the special events it played, their battle limits, and each match's event",
     R"sql(
CREATE TABLE player_events (
    player_id TEXT NOT NULL REFERENCES players (player_id),
    event_id TEXT NOT NULL,
    battles BIGINT NOT NULL DEFAULT 0,
    trophies BIGINT NOT NULL DEFAULT 0,
    matching_streak BIGINT NOT NULL DEFAULT 0,
    PRIMARY KEY (player_id, event_id)
);
CREATE TABLE event_battle_limits (
    event_id TEXT PRIMARY KEY,
    max_battles BIGINT NOT NULL
);
ALTER TABLE matches ADD COLUMN event_id TEXT NOT NULL DEFAULT 'none';
)sql"},
    {19, "each player's watched videos and ad boxes with their times, and the boosted battles left of each kind",
     R"sql(
CREATE TABLE player_ad_counters (
    player_id TEXT PRIMARY KEY REFERENCES players (player_id),
    home_videos BIGINT NOT NULL DEFAULT 0,
    last_home_video BIGINT NOT NULL DEFAULT 0,
    premium_videos BIGINT NOT NULL DEFAULT 0,
    last_premium_video BIGINT NOT NULL DEFAULT 0,
    forced_videos BIGINT NOT NULL DEFAULT 0,
    last_forced_video BIGINT NOT NULL DEFAULT 0,
    shop_videos BIGINT NOT NULL DEFAULT 0,
    last_shop_video BIGINT NOT NULL DEFAULT 0,
    boxes_in_day BIGINT NOT NULL DEFAULT 0,
    last_box_claim BIGINT NOT NULL DEFAULT 0
);
CREATE TABLE player_boosts (
    player_id TEXT PRIMARY KEY REFERENCES players (player_id),
    battle_key BIGINT NOT NULL DEFAULT 0,
    exp BIGINT NOT NULL DEFAULT 0,
    season_point BIGINT NOT NULL DEFAULT 0,
    clan_quest BIGINT NOT NULL DEFAULT 0,
    glory BIGINT NOT NULL DEFAULT 0
);
)sql"},
    {20, "the forced adverts paid, gift codes' claim caps and streamers, and each player's failed gift-code tries",
     R"sql(
CREATE TABLE forced_ad_rewards (
    player_id TEXT PRIMARY KEY REFERENCES players (player_id),
    battles BIGINT NOT NULL,
    paid_at BIGINT NOT NULL
);
ALTER TABLE gift_codes ADD COLUMN max_claims BIGINT NOT NULL DEFAULT 0;
ALTER TABLE gift_codes ADD COLUMN streamer_id TEXT NOT NULL DEFAULT '';
CREATE TABLE gift_code_failures (
    player_id TEXT NOT NULL REFERENCES players (player_id),
    day BIGINT NOT NULL,
    failures BIGINT NOT NULL,
    PRIMARY KEY (player_id, day)
);
)sql"},
    {21, "the arena each season's reward was offered by, and each player's tickets", R"sql(
ALTER TABLE season_rewards ADD COLUMN arena BIGINT NOT NULL DEFAULT 0;
ALTER TABLE player_profiles ADD COLUMN ticket BIGINT NOT NULL DEFAULT 0;
)sql"},
    {22, "the hero cards a gift code pays, by hero",
     R"sql(
CREATE TABLE gift_code_cards (
    code TEXT NOT NULL REFERENCES gift_codes (code),
    hero_type BIGINT NOT NULL,
    cards BIGINT NOT NULL,
    PRIMARY KEY (code, hero_type)
);
)sql"},
    {23,
     "battle ends held until their match's verified outcome, matches that will never have one, and the node "
     "each player's presence is on",
     R"sql(
CREATE TABLE held_battle_ends (
    player_id TEXT NOT NULL REFERENCES players (player_id),
    room TEXT NOT NULL,
    grant_key TEXT NOT NULL,
    report TEXT NOT NULL,
    received_at BIGINT NOT NULL,
    PRIMARY KEY (player_id, room)
);
CREATE INDEX held_battle_ends_by_room ON held_battle_ends (room);
CREATE TABLE unverifiable_matches (
    room TEXT PRIMARY KEY,
    reason TEXT NOT NULL,
    failed_at BIGINT NOT NULL
);
ALTER TABLE player_presence ADD COLUMN node TEXT NOT NULL DEFAULT '';
CREATE INDEX player_presence_by_node ON player_presence (node);
)sql"},
    {24, "the failed tries to pay each held battle end", R"sql(
ALTER TABLE held_battle_ends ADD COLUMN settle_failures BIGINT NOT NULL DEFAULT 0;
)sql"},
};

// The statements of one step: split at a ";" that ends a line.
std::vector<std::string> Statements(std::string_view sql) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < sql.size()) {
        std::size_t end = sql.find(";\n", start);
        if (end == std::string_view::npos) end = sql.size();
        std::string statement(sql.substr(start, end - start));
        if (statement.find_first_not_of(" \t\r\n;") != std::string::npos) out.push_back(statement);
        start = end + 2;
    }
    return out;
}

}  // namespace

std::span<const Migration> Migrations() { return kMigrations; }

int NewestMigration() { return kMigrations[std::size(kMigrations) - 1].Number; }

int MigrateSchema(Transaction& tx, int64_t now) {
    tx.Execute(
        "CREATE TABLE IF NOT EXISTS schema_migrations (version BIGINT PRIMARY KEY, name TEXT NOT NULL, "
        "applied_at BIGINT NOT NULL)");
    std::vector<int64_t> applied;
    for (const SqlRow& row : tx.Query("SELECT version FROM schema_migrations ORDER BY version"))
        applied.push_back(row.Int(0));
    if (!applied.empty() && applied.back() > NewestMigration())
        throw StoreError(StoreFault::Schema, "the database has schema step " + std::to_string(applied.back()) +
                                                 ", newer than this program's " + std::to_string(NewestMigration()) +
                                                 ": run a newer fracas-server");
    // The steps applied are this program's first ones, in order (a step number may be skipped).
    for (std::size_t i = 0; i < applied.size(); ++i) {
        if (i >= std::size(kMigrations) || applied[i] != kMigrations[i].Number)
            throw StoreError(StoreFault::Schema,
                             "the database lacks schema step " +
                                 std::to_string(i < std::size(kMigrations) ? kMigrations[i].Number : applied[i]) +
                                 " below its step " + std::to_string(applied.back()) +
                                 ": it was not made by fracas-server, or was damaged");
    }
    int ran = 0;
    for (std::size_t i = applied.size(); i < std::size(kMigrations); ++i) {
        const Migration& step = kMigrations[i];
        try {
            for (const std::string& statement : Statements(step.Sql)) tx.Execute(statement);
        } catch (const StoreError& e) {
            if (e.Fault() != StoreFault::Statement && e.Fault() != StoreFault::Constraint) throw;
            throw StoreError(StoreFault::Schema, "schema step " + std::to_string(step.Number) + " (" +
                                                     std::string(step.Name) + ") does not apply: " + e.what() +
                                                     "; the database holds tables this program did not make");
        }
        tx.Execute("INSERT INTO schema_migrations (version, name, applied_at) VALUES (?, ?, ?)",
                   {int64_t{step.Number}, std::string(step.Name), now});
        ++ran;
    }
    return ran;
}

}  // namespace Server
