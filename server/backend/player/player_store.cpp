/*
 * Reads and writes one player's rows through the Transaction its caller holds, so what a caller
 * does in several calls stands or falls together. Functions over the profile row first make sure
 * it exists, and hero and skill reads put in the starter set when their table has nothing for the
 * player. Ownership of a hero or skill is a row with state above 0, since a locked hero may have a
 * row too. Spends put the balance test in the UPDATE itself and report by the count of rows
 * changed. The end of a season joins these parts: it reads the trophies, offers a reward row,
 * restarts the league and says whether a reward waits.
 */
#include "server/backend/player/player_store.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "platform/base/log.h"
#include "server/backend/accounts/accounts.h"
#include "server/backend/accounts/game_version.h"

namespace Server {

namespace {

// The store hands out 64-bit numbers while the records hold 32-bit ones. A plain cast would turn
// 2147483648 into a negative number without a word, so a value out of range throws instead.
int32_t Int32(const SqlRow& row, std::size_t column) {
    const int64_t value = row.Int(column);
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        throw StoreError(StoreFault::Statement, "a stored number does not fit 32 bits");
    return static_cast<int32_t>(value);
}

// Inserts the key alone, leaving the other columns to the table's defaults; an existing profile is
// kept as it is. Callers need this before an UPDATE, which would change nothing without a row, and
// before reading row 0 of a SELECT.
void EnsureProfile(Transaction& tx, const std::string& playerId) {
    tx.Execute("INSERT INTO player_profiles (player_id) VALUES (?) ON CONFLICT (player_id) DO NOTHING", {playerId});
}

// Both ReadHeroes and ReadSkills come here, and either one seeds the hero and the skills together.
// The conflict clauses let it run over a half-filled set: a player with hero 0 at level 5 but no
// skill rows gets the skills and keeps the hero's level.
void SeedStarter(Transaction& tx, const std::string& playerId) {
    tx.Execute(
        "INSERT INTO player_heroes (player_id, hero_type, level, state, skin_selected) VALUES (?, ?, 1, 1, ?) "
        "ON CONFLICT (player_id, hero_type) DO NOTHING",
        {playerId, int64_t{kStarterHero}, int64_t{kStarterHero * 100}});
    for (int32_t skill : kStarterSkills)
        tx.Execute(
            "INSERT INTO player_skills (player_id, skill_type, level, state) VALUES (?, ?, 1, 1) "
            "ON CONFLICT (player_id, skill_type) DO NOTHING",
            {playerId, int64_t{skill}});
}

bool HasRows(Transaction& tx, const char* sql, const std::string& playerId) {
    return !tx.Query(sql, {playerId}).empty();
}

}  // namespace

std::vector<Protocol::DTPlayerHeroModel> ReadHeroes(Transaction& tx, const std::string& playerId) {
    // A row of any state counts here, locked ones included, so a locked record written before the
    // starter would stop this seeding. GiveHeroCards keeps that order by asking OwnsHero first.
    if (!HasRows(tx, "SELECT 1 FROM player_heroes WHERE player_id = ? LIMIT 1", playerId)) SeedStarter(tx, playerId);
    // Read once for all heroes and shared out in the loop, which saves a query per hero.
    std::vector<int32_t> skins = ReadSkins(tx, playerId);
    std::vector<Protocol::DTPlayerHeroModel> heroes;
    // Locked heroes come back too, with state 0 and level 0 and the cards gathered so far. A
    // caller that wants only owned ones must test for it, as ReadOwnedHero does.
    for (const SqlRow& row : tx.Query(
             "SELECT hero_type, cards, level, state, skin_selected, trophie FROM player_heroes WHERE player_id = ? "
             "ORDER BY hero_type",
             {playerId})) {
        Protocol::DTPlayerHeroModel hero;
        hero.typeID = Int32(row, 0);
        hero.cards = Int32(row, 1);
        hero.level = Int32(row, 2);
        hero.state = Int32(row, 3);
        hero.skinSellected.skinId = Int32(row, 4);
        hero.trophie = Int32(row, 5);
        // The default skin goes first and needs no row of its own.
        hero.listSkin.push_back(hero.typeID * 100);
        // Dividing by 100 gives the hero and the remainder gives the skin's number: 302 is skin 2
        // of hero 3. A remainder of 0 is the default already listed above, so a stored 300 is not
        // listed twice.
        for (int32_t skin : skins)
            if (skin / 100 == hero.typeID && skin % 100 != 0) hero.listSkin.push_back(skin);
        heroes.push_back(std::move(hero));
    }
    return heroes;
}

std::vector<Protocol::DTPlayerSkillModel> ReadSkills(Transaction& tx, const std::string& playerId) {
    if (!HasRows(tx, "SELECT 1 FROM player_skills WHERE player_id = ? LIMIT 1", playerId)) SeedStarter(tx, playerId);
    std::vector<Protocol::DTPlayerSkillModel> skills;
    for (const SqlRow& row :
         tx.Query("SELECT skill_type, cards, level, state, trophie FROM player_skills WHERE player_id = ? ORDER BY "
                  "skill_type",
                  {playerId})) {
        Protocol::DTPlayerSkillModel skill;
        skill.typeID = Int32(row, 0);
        skill.cards = Int32(row, 1);
        skill.level = Int32(row, 2);
        skill.state = Int32(row, 3);
        skill.trophie = Int32(row, 4);
        skills.push_back(skill);
    }
    return skills;
}

// The order by id carries over to each hero's listSkin, which ReadHeroes fills from this list in
// turn.
std::vector<int32_t> ReadSkins(Transaction& tx, const std::string& playerId) {
    std::vector<int32_t> skins;
    for (const SqlRow& row :
         tx.Query("SELECT skin_id FROM player_skins WHERE player_id = ? ORDER BY skin_id", {playerId}))
        skins.push_back(Int32(row, 0));
    return skins;
}

// Giving the same skin again changes nothing and raises no error, so a repeated grant is harmless.
void AddSkin(Transaction& tx, const std::string& playerId, int32_t skinId) {
    tx.Execute(
        "INSERT INTO player_skins (player_id, skin_id) VALUES (?, ?) ON CONFLICT (player_id, skin_id) DO NOTHING",
        {playerId, int64_t{skinId}});
}

void AddHeroCards(Transaction& tx, const std::string& playerId, int32_t heroType, int32_t cards) {
    // A negative number would take cards away through the addition below. Zero passes and still
    // tests that the hero is owned.
    if (cards < 0) throw std::invalid_argument("cards given are 0 or more");
    ReadHeroes(tx, playerId);  // the starter is owned before the first loaded-scene request too
    // One changed row means the hero is owned. A missing or locked hero matches none and throws,
    // so cards are not lost silently; GiveHeroCards is the way for heroes not owned yet.
    if (tx.Execute("UPDATE player_heroes SET cards = cards + ? WHERE player_id = ? AND hero_type = ? AND state > 0",
                   {int64_t{cards}, playerId, int64_t{heroType}}) != 1)
        throw StoreError(StoreFault::Statement, "player " + playerId + " owns no hero " + std::to_string(heroType));
}

// With unlockCards 50, a locked hero holding 30 cards and given 25 reaches 55: it is unlocked at
// level 1 with 5 cards left. Given 10 it would hold 40, stay locked and answer false. An owned
// hero answers false as well, since nothing was unlocked.
bool GiveHeroCards(Transaction& tx, const std::string& playerId, int32_t heroType, int32_t cards, int32_t unlockCards) {
    if (cards < 0) throw std::invalid_argument("cards given are 0 or more");
    // This also seeds the starter before the insert below. The other way round, the locked row
    // would be the player's first and ReadHeroes would no longer see an empty table.
    if (OwnsHero(tx, playerId, heroType)) {
        AddHeroCards(tx, playerId, heroType, cards);
        return false;
    }
    // The first gift creates the locked record and later ones add to it; excluded.cards is the
    // amount this statement tried to insert. The default skin is chosen already here, so unlocking
    // need not set it.
    tx.Execute(
        "INSERT INTO player_heroes (player_id, hero_type, cards, level, state, skin_selected) VALUES (?, ?, ?, 0, 0, "
        "?) "
        "ON CONFLICT (player_id, hero_type) DO UPDATE SET cards = player_heroes.cards + excluded.cards",
        {playerId, int64_t{heroType}, int64_t{cards}, int64_t{heroType} * 100});
    // Read back because the total may include earlier gifts. The row must be there, as the
    // statement above has just written it.
    const int64_t held =
        tx.Query("SELECT cards FROM player_heroes WHERE player_id = ? AND hero_type = ?", {playerId, int64_t{heroType}})
            .at(0)
            .Int(0);
    // An unlockCards of 0 or less means that cards do not unlock this hero; they stay on the
    // locked record.
    if (unlockCards <= 0 || held < unlockCards) return false;
    // The price is taken once and the rest stays for upgrades. The test above has made sure that
    // the cards cannot fall below 0.
    tx.Execute("UPDATE player_heroes SET state = 1, level = 1, cards = cards - ? WHERE player_id = ? AND hero_type = ?",
               {int64_t{unlockCards}, playerId, int64_t{heroType}});
    return true;
}

bool OwnsHero(Transaction& tx, const std::string& playerId, int32_t heroType) {
    ReadHeroes(tx, playerId);  // the starter counts before the first loaded-scene request too
    return !tx.Query("SELECT 1 FROM player_heroes WHERE player_id = ? AND hero_type = ? AND state > 0",
                     {playerId, int64_t{heroType}})
                .empty();
}

bool OwnsSkin(Transaction& tx, const std::string& playerId, int32_t skinId) {
    // Default skins are answered without a query, and without asking whether the hero is owned:
    // 700 is true even while hero 7 is locked. The test for 0 or more is needed because -100 % 100
    // is 0 too.
    if (skinId >= 0 && skinId % 100 == 0) return true;
    return !tx.Query("SELECT 1 FROM player_skins WHERE player_id = ? AND skin_id = ?", {playerId, int64_t{skinId}})
                .empty();
}

// As with heroes, a row alone is not enough: a skill with state 0 counts as not owned.
bool OwnsSkill(Transaction& tx, const std::string& playerId, int32_t skillType) {
    ReadSkills(tx, playerId);  // the starters count before the first loaded-scene request too
    return !tx.Query("SELECT 1 FROM player_skills WHERE player_id = ? AND skill_type = ? AND state > 0",
                     {playerId, int64_t{skillType}})
                .empty();
}

std::optional<Protocol::DTPlayerHeroModel> ReadOwnedHero(Transaction& tx, const std::string& playerId,
                                                         int32_t heroType) {
    // The list is a temporary that lives until the loop ends, so the matching hero can be moved
    // out of it instead of copied.
    for (Protocol::DTPlayerHeroModel& hero : ReadHeroes(tx, playerId))
        if (hero.typeID == heroType && hero.level >= 1 && hero.state > 0) return std::move(hero);
    return std::nullopt;
}

// Takes only the cards. The coins of an upgrade are a separate SpendCoins, which belongs in the
// same transaction so that neither is paid without the other.
void RaiseHeroLevel(Transaction& tx, const std::string& playerId, int32_t heroType, int32_t cardsSpent) {
    if (cardsSpent < 0) throw std::invalid_argument("a spend is 0 or more");
    // The test and the spend are one statement, so cards never go below 0 here; holding exactly
    // the price passes and leaves 0. A failure is a logic_error because the caller is expected to
    // have checked level and cards before it asks.
    if (tx.Execute("UPDATE player_heroes SET level = level + 1, cards = cards - ? "
                   "WHERE player_id = ? AND hero_type = ? AND state > 0 AND level >= 1 AND cards >= ?",
                   {int64_t{cardsSpent}, playerId, int64_t{heroType}, int64_t{cardsSpent}}) != 1)
        throw std::logic_error("hero " + std::to_string(heroType) + " of " + playerId + " cannot pay its upgrade");
}

// Takes the skin as given: that it belongs to the hero and the player is for the caller to settle
// first, with SkinOfHero and OwnsSkin.
void SelectSkin(Transaction& tx, const std::string& playerId, int32_t heroType, int32_t skinId) {
    tx.Execute("UPDATE player_heroes SET skin_selected = ? WHERE player_id = ? AND hero_type = ?",
               {int64_t{skinId}, playerId, int64_t{heroType}});
    EnsureProfile(tx, playerId);
    // The profile keeps its own copy of the skin for the hero in use. The match on hero_using
    // leaves that copy alone when the skin is for another hero.
    tx.Execute("UPDATE player_profiles SET skin_using = ? WHERE player_id = ? AND hero_using = ?",
               {int64_t{skinId}, playerId, int64_t{heroType}});
}

std::optional<Protocol::PublicProfile> ReadPublicProfile(Transaction& tx, const std::string& playerId) {
    // An id without a players row answers none before any profile is read.
    if (tx.Query("SELECT 1 FROM players WHERE player_id = ?", {playerId}).empty()) return std::nullopt;
    const StoredProfile stored = ReadStoredProfile(tx, playerId);
    const Protocol::AuthenticationUserData& data = stored.data;
    // The frame, the ship and the playing status come from the stored record itself, the rest from
    // its user data. Designated initializers must follow the order of the struct's fields, so a
    // new field goes in at its declared place.
    return Protocol::PublicProfile{.id = playerId,
                                   .playerName = data.playerName,
                                   .level = data.level,
                                   .avatar = data.avatar,
                                   .avatarFrame = stored.avatarFrame,
                                   .ship = stored.ship,
                                   .arena = data.arena,
                                   .maxArena = data.maxArena,
                                   .star = data.star,
                                   .totalTrophie = data.totalTrophie,
                                   .trophieInCurrentArena = data.trophieInCurrentArena,
                                   .heroUsing = data.heroUsing,
                                   .skinUsing = data.skinUsing,
                                   .skillOne = data.skillOne,
                                   .skillTwo = data.skillTwo,
                                   .statusPlaying = stored.statusPlaying};
}

WornItems ReadWorn(Transaction& tx, const std::string& playerId) {
    EnsureProfile(tx, playerId);
    auto rows = tx.Query("SELECT avatar, avatar_frame, ship FROM player_profiles WHERE player_id = ?", {playerId});
    WornItems worn;
    worn.avatar = Int32(rows.at(0), 0);
    worn.avatarFrame = Int32(rows.at(0), 1);
    worn.ship = Int32(rows.at(0), 2);
    auto deck = tx.Query("SELECT emote_id FROM player_emote_deck WHERE player_id = ? ORDER BY slot", {playerId});
    // The starting deck is only answered, not stored; it becomes rows when WriteWorn next writes.
    // An empty deck written there therefore reads back as the starting deck.
    if (deck.empty()) {
        // The deck a new player starts with, as a new offline player does.
        worn.emotes = Protocol::MainDataFake{}.emotes;
    } else {
        for (const SqlRow& row : deck) worn.emotes.push_back(Int32(row, 0));
    }
    return worn;
}

// Replaces everything worn, so a caller changing one item starts from ReadWorn and alters that
// field; a fresh WornItems would reset the others to 0.
void WriteWorn(Transaction& tx, const std::string& playerId, const WornItems& worn) {
    EnsureProfile(tx, playerId);
    tx.Execute("UPDATE player_profiles SET avatar = ?, avatar_frame = ?, ship = ? WHERE player_id = ?",
               {int64_t{worn.avatar}, int64_t{worn.avatarFrame}, int64_t{worn.ship}, playerId});
    // Clearing first keeps old slots from colliding with the new rows or outliving them: going
    // from six emotes to four leaves nothing in slots 4 and 5. The slot is the position in the
    // vector, which keeps the button order.
    tx.Execute("DELETE FROM player_emote_deck WHERE player_id = ?", {playerId});
    for (std::size_t slot = 0; slot < worn.emotes.size(); ++slot)
        tx.Execute("INSERT INTO player_emote_deck (player_id, slot, emote_id) VALUES (?, ?, ?)",
                   {playerId, static_cast<int64_t>(slot), int64_t{worn.emotes[slot]}});
}

Protocol::DTPlayerItemModel ReadItems(Transaction& tx, const std::string& playerId) {
    Protocol::DTPlayerItemModel items;
    const RenameState rename = ReadRenameState(tx, playerId);
    items.changeNameTicket = rename.changeNameTicket;
    items.changeNameAmount = rename.changeNameAmount;
    for (const SqlRow& row :
         tx.Query("SELECT item_type, item_id FROM player_items WHERE player_id = ? ORDER BY item_type, item_id",
                  {playerId})) {
        const int32_t id = Int32(row, 1);
        // A stored number that matches no kind falls through the switch and is left out. Flags are
        // named only to be skipped, as no list is filled from them.
        switch (static_cast<Rules::ProfileItemType>(Int32(row, 0))) {
            case Rules::ProfileItemType::AVATAR:
                items.listAvatar.push_back(id);
                break;
            case Rules::ProfileItemType::AVATAR_FRAME:
                items.listFrame.push_back(id);
                break;
            case Rules::ProfileItemType::SHIP:
                items.listShip.push_back(id);
                break;
            case Rules::ProfileItemType::EMOTE:
                items.listEmote.push_back(id);
                break;
            case Rules::ProfileItemType::FLAG:
                break;
        }
    }
    return items;
}

// The kind is stored as its enum number, so the values of ProfileItemType are part of the stored
// data: renumbering them would turn existing rows into other kinds.
void AddItem(Transaction& tx, const std::string& playerId, Rules::ProfileItemType type, int32_t id) {
    tx.Execute(
        "INSERT INTO player_items (player_id, item_type, item_id) VALUES (?, ?, ?) "
        "ON CONFLICT (player_id, item_type, item_id) DO NOTHING",
        {playerId, static_cast<int64_t>(type), int64_t{id}});
}

// Answers from the rows alone; what the catalogue says of the item, such as its being free, is not
// looked at.
bool OwnsItem(Transaction& tx, const std::string& playerId, Rules::ProfileItemType type, int32_t id) {
    return !tx.Query("SELECT 1 FROM player_items WHERE player_id = ? AND item_type = ? AND item_id = ?",
                     {playerId, static_cast<int64_t>(type), int64_t{id}})
                .empty();
}

Balances ReadBalances(Transaction& tx, const std::string& playerId) {
    EnsureProfile(tx, playerId);
    auto rows = tx.Query("SELECT coin, gem FROM player_profiles WHERE player_id = ?", {playerId});
    return {Int32(rows.at(0), 0), Int32(rows.at(0), 1)};
}

bool SpendGems(Transaction& tx, const std::string& playerId, int32_t gems) {
    // A negative spend would pass the balance test and add gems. Zero passes, even on an empty
    // balance, and answers true.
    if (gems < 0) throw std::invalid_argument("a spend is 0 or more");
    EnsureProfile(tx, playerId);
    // With 100 gems a spend of 100 leaves 0 and answers true, while 101 matches no row and answers
    // false. Callers must look at the answer before giving what was paid for.
    return tx.Execute("UPDATE player_profiles SET gem = gem - ? WHERE player_id = ? AND gem >= ?",
                      {int64_t{gems}, playerId, int64_t{gems}}) == 1;
}

bool SpendCoins(Transaction& tx, const std::string& playerId, int32_t coins) {
    if (coins < 0) throw std::invalid_argument("a spend is 0 or more");
    EnsureProfile(tx, playerId);
    // The same single-statement test and spend as for gems, so the balance cannot change between
    // the two.
    return tx.Execute("UPDATE player_profiles SET coin = coin - ? WHERE player_id = ? AND coin >= ?",
                      {int64_t{coins}, playerId, int64_t{coins}}) == 1;
}

void Credit(Transaction& tx, const std::string& playerId, int32_t coin, int32_t gem) {
    const Balances now = ReadBalances(tx, playerId);
    constexpr int64_t kMost = std::numeric_limits<int32_t>::max();
    // The sums are made in 64 bits, since overflow of a signed 32-bit sum is undefined. Holding
    // 2147483000 and adding 1000 gives 2147484000, over the limit of 2147483647, and throws. Both
    // balances are tested before the write, so one that overflows leaves the other unchanged too.
    if (int64_t{now.coin} + coin > kMost || int64_t{now.gem} + gem > kMost)
        throw std::overflow_error("the balance would pass what it holds");
    tx.Execute("UPDATE player_profiles SET coin = coin + ?, gem = gem + ? WHERE player_id = ?",
               {int64_t{coin}, int64_t{gem}, playerId});
}

RenameState ReadRenameState(Transaction& tx, const std::string& playerId) {
    EnsureProfile(tx, playerId);
    auto rows =
        tx.Query("SELECT player_name, change_name_ticket, change_name_amount FROM player_profiles WHERE player_id = ?",
                 {playerId});
    return {rows.at(0).Text(0), Int32(rows.at(0), 1), Int32(rows.at(0), 2)};
}

// Writes all three fields, so a caller passes back what ReadRenameState gave with its changes
// made; a field left at its default would overwrite the stored one.
void WriteRenameState(Transaction& tx, const std::string& playerId, const RenameState& state) {
    EnsureProfile(tx, playerId);
    tx.Execute(
        "UPDATE player_profiles SET player_name = ?, change_name_ticket = ?, change_name_amount = ? WHERE "
        "player_id = ?",
        {state.playerName, int64_t{state.changeNameTicket}, int64_t{state.changeNameAmount}, playerId});
}

void SetStatusPlaying(Transaction& tx, const std::string& playerId, int32_t status, int64_t nowSeconds) {
    EnsureProfile(tx, playerId);
    // The right-hand sides of an UPDATE see the row as it was, so the CASE compares with the old
    // status although the same statement sets the new one. Status 2 told at 100 and again at 160
    // keeps 100; status 3 told at 200 moves the time to 200.
    tx.Execute(
        "UPDATE player_profiles SET status_since = CASE WHEN status_playing = ? THEN status_since ELSE ? END, "
        "status_playing = ? WHERE player_id = ?",
        {int64_t{status}, nowSeconds, int64_t{status}, playerId});
}

PlayingStatus ReadStatusPlaying(Transaction& tx, const std::string& playerId) {
    auto rows = tx.Query("SELECT status_playing, status_since FROM player_profiles WHERE player_id = ?", {playerId});
    // This read does not create the profile; a player without one gets status 0 since 0.
    if (rows.empty()) return {};
    return {static_cast<int32_t>(rows[0].Int(0)), rows[0].Int(1)};
}

// The row count tells a new offer from a repeat. A claimed reward keeps its row and so still
// blocks a second offer of its season.
bool OfferSeasonReward(Transaction& tx, const std::string& playerId, const SeasonReward& reward) {
    return tx.Execute(
               "INSERT INTO season_rewards (player_id, season_id, coin, gem, next_expire, arena) VALUES (?, ?, ?, ?, "
               "?, ?) ON CONFLICT (player_id, season_id) DO NOTHING",
               {playerId, reward.SeasonId, int64_t{reward.Coin}, int64_t{reward.Gem}, reward.NextExpire,
                int64_t{reward.Arena}}) > 0;
}

std::optional<SeasonReward> PendingSeasonReward(Transaction& tx, const std::string& playerId) {
    // The earliest next_expire comes first, with the season id to settle ties, so repeated calls
    // name the same reward until it is claimed.
    auto rows = tx.Query(
        "SELECT season_id, coin, gem, next_expire, arena FROM season_rewards WHERE player_id = ? AND claimed_at IS "
        "NULL ORDER BY next_expire, season_id LIMIT 1",
        {playerId});
    if (rows.empty()) return std::nullopt;
    return SeasonReward{rows[0].Text(0), Int32(rows[0], 1), Int32(rows[0], 2), rows[0].Int(3), Int32(rows[0], 4)};
}

// Only stamps the row; paying the coins and gems is the caller's part and belongs in the same
// transaction. The row is kept, since deleting it would let OfferSeasonReward offer that season
// again.
void MarkSeasonRewardClaimed(Transaction& tx, const std::string& playerId, const std::string& seasonId,
                             int64_t nowSeconds) {
    tx.Execute("UPDATE season_rewards SET claimed_at = ? WHERE player_id = ? AND season_id = ?",
               {nowSeconds, playerId, seasonId});
}

bool SettleEndedSeason(Transaction& tx, const std::string& playerId, int64_t nowSeconds,
                       const Rules::ArenaConfig& league) {
    const SeasonSpan season = SeasonOf(tx, nowSeconds);
    auto joined = tx.Query("SELECT created_at FROM players WHERE player_id = ?", {playerId});
    // The first season has none before it to settle. Joining at the very second the season began
    // counts as joining after the last one, and an unknown player is passed over without a profile
    // being made.
    if (season.number > 1 && !joined.empty() && joined[0].Int(0) < season.beganAt) {
        EnsureProfile(tx, playerId);
        auto rows = tx.Query("SELECT total_trophie, max_arena FROM player_profiles WHERE player_id = ?", {playerId});
        const int32_t total = Int32(rows[0], 0);
        Rules::LeaguePosition placed;
        placed.maxArena = Int32(rows[0], 1);
        league.PlaceByTotal(placed, total);
        // Kept apart because StartNextSeason works on `placed` next, while the log line below
        // still needs the arena the season ended in.
        const int32_t endedIn = placed.arena;
        const Rules::ArenaReward& reward = league.Arena(endedIn).arenaReward;
        // Only the season just before the present one is settled: a player last here in season 4
        // who returns in season 7 is offered the reward of season 6 alone.
        const std::string ended = std::to_string(season.number - 1);
        // The offer is made once; the league starts over with it, and only then.
        if (OfferSeasonReward(tx, playerId, {ended, reward.coin, reward.gem, season.endsAt, endedIn})) {
            // The restart hangs on the offer being new, so the two must be committed together. An
            // offer stored without the restart would make later calls skip it, and a restart
            // without the guard would run at each call.
            league.StartNextSeason(placed);
            // max_arena is not among the columns written, so the player's best arena outlives the
            // restart.
            tx.Execute(
                "UPDATE player_profiles SET total_trophie = ?, arena = ?, star = 0, trophie_in_arena = ? WHERE "
                "player_id = ?",
                {int64_t{placed.trophieInCurrentArena}, int64_t{placed.arena}, int64_t{placed.trophieInCurrentArena},
                 playerId});
            Base::Log::Info("player {} ended season {} in arena {} with {} trophies: {} coins and {} gems wait",
                            playerId, ended, endedIn, total, reward.coin, reward.gem);
        }
    }
    // Asked even when nothing was settled now, so an unclaimed reward from an earlier season still
    // answers true.
    return PendingSeasonReward(tx, playerId).has_value();
}

void AddHeroAndSkillTrophies(Transaction& tx, const std::string& playerId, int32_t result, int32_t heroType,
                             int32_t skill1, int32_t skill2) {
    // For a player without heroes this brings the starter skills as well, so the skill updates
    // below find their rows.
    ReadHeroes(tx, playerId);  // the starter is owned before the first loaded-scene request too
    // Only the sign of the result counts: 3 becomes 1 and gives the hero 10 and each skill 5, -2
    // becomes -1 and takes as much, and 0 moves nothing.
    const int64_t step = std::clamp(result, -1, 1);
    tx.Execute("UPDATE player_heroes SET trophie = trophie + ? WHERE player_id = ? AND hero_type = ? AND state > 0",
               {10 * step, playerId, int64_t{heroType}});
    // A skill that is missing or locked matches no row and is passed over without an error, unlike
    // in AddHeroCards.
    for (int32_t skill : {skill1, skill2})
        tx.Execute(
            "UPDATE player_skills SET trophie = trophie + ? WHERE player_id = ? AND skill_type = ? AND state > 0",
            {5 * step, playerId, int64_t{skill}});
}

}  // namespace Server
