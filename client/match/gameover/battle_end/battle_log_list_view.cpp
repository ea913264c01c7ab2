/*
 * Turns logged matches into rows of a recycling list. SetData hands the models to
 * BattleLogController, which asks the view for each row's height; BattleLogCell passes its row
 * back to the view's Bind to be filled. Height and Bind both divide the players with SplitSides,
 * so the space reserved matches the items spawned. OnCreated must have run before SetData, since
 * it makes the list and links it to the view.
 */
#include "client/match/gameover/battle_end/battle_log_list_view.h"

#include <algorithm>
#include <stdexcept>

#include "platform/base/enum_names.h"
#include "platform/base/text_format.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

namespace {

// Modes for which this holds show a place instead of stars and split their players by list order
// instead of by team.
bool ByPlace(const BattleLogModel& model) {
    return model.gameMode == static_cast<int32_t>(GameMode::SURVIVAL) ||
           model.gameMode == static_cast<int32_t>(GameMode::KING);
}

// A part missing from the layout throws with its path in the message, so callers can use the
// reference without a check.
Engine::Object& Part(Engine::Object& row, std::string_view path) {
    Engine::Object* part = row.Find(path);
    if (!part) throw std::logic_error("the battle-log row has no part '" + std::string(path) + "'");
    return *part;
}

Engine::UiText& Label(Engine::Object& row, std::string_view path) {
    Engine::UiText* label = Part(row, path).Get<Engine::UiText>();
    if (!label) throw std::logic_error("the battle-log row's part '" + std::string(path) + "' is no text");
    return *label;
}

}  // namespace

// The first matching entry wins. An empty main id matches nobody, even an entry whose own id is
// empty.
int32_t DetermineMyTeam(const BattleLogModel& model, const std::string& mainPlayerId) {
    for (const BattleLogPlayerModel& player : model.listPlayers)
        if (!mainPlayerId.empty() && player.playerId == mainPlayerId) return player.teamId;
    return 0;
}

// In modes scored by place myTeam is ignored and the list order decides: of 5 players the first 2
// go to the own side and 3 to the other. In team modes a team of 0 puts everybody with another
// team id on the other side.
BattleLogSides SplitSides(const BattleLogModel& model, int32_t myTeam) {
    BattleLogSides sides;
    const std::size_t half = model.listPlayers.size() / 2;
    for (std::size_t i = 0; i < model.listPlayers.size(); ++i) {
        const BattleLogPlayerModel& player = model.listPlayers[i];
        const bool own = ByPlace(model) ? i < half : player.teamId == myTeam;
        (own ? sides.own : sides.other).push_back(player);
    }
    return sides;
}

float BattleLogController::GetCellSize(int index) const {
    return view_->Height(CellData()[static_cast<std::size_t>(index)]);
}

// The cast relies on these cells being used by a BattleLogController alone; under another kind of
// list it would be invalid.
void BattleLogCell::UpdateContent(const BattleLogModel& item) {
    auto* list = static_cast<BattleLogController*>(Controller());
    if (!list) throw std::logic_error("a battle-log row is bound by no list");
    list->View().Bind(Owner(), item);
}

void BattleLogListView::OnCreated() {
    // The template stays hidden, so each copy has to be switched on after it is made.
    playerTemplate->SetActive(false);
    if (!rowTemplate->Get<BattleLogCell>()) rowTemplate->Add<BattleLogCell>();
    list_ = &scroll->Owner().Add<BattleLogController>();
    // Set before any data arrives, because GetCellSize goes through this pointer without a check.
    list_->view_ = this;
    list_->cellObject = rowTemplate;
    list_->defaultCellSize = headHeight;
    list_->spacing = spacing;
}

// SetData leaves the empty notice alone until the list has started; this catches up with whatever
// data came before.
void BattleLogListView::OnStart() {
    isStarted = true;
    empty->SetActive(list_->CellData().empty());
}

void BattleLogListView::SetData(const std::vector<BattleLogModel>& list) {
    list_->SetCellData(list);
    if (isStarted) empty->SetActive(list.empty());
}

Engine::Object* BattleLogListView::RowFor(int index) const {
    BaseCell<BattleLogModel>* cell = list_ ? list_->CellFor(index) : nullptr;
    return cell ? &cell->Owner() : nullptr;
}

// The largest unit alone, in the player's words: days, hours, minutes or seconds.
std::string BattleLogListView::Duration(int64_t seconds) const {
    // Whole division drops the remainder: 7199 seconds is 1 hour, and 90000 is 1 day.
    if (seconds >= 86400) return Base::FormatText(Text("TIME_DAY"), seconds / 86400);
    if (seconds >= 3600) return Base::FormatText(Text("TIME_HOUR"), seconds / 3600);
    if (seconds >= 60) return Base::FormatText(Text("TIME_MIN"), seconds / 60);
    return Base::FormatText(Text("TIME_SEC"), seconds);
}

// A missing source or an unknown key gives an empty string, so the label goes blank and nothing
// fails.
std::string BattleLogListView::Text(std::string_view key) const {
    std::optional<std::string> words = text ? text(key) : std::nullopt;
    return words ? *words : std::string();
}

// Tall enough for the longer side: half the players when the sides are even, more when they are not.
float BattleLogListView::Height(const BattleLogModel& model) const {
    // The team passed for modes scored by place has no effect, as SplitSides does not look at it
    // there.
    const BattleLogSides sides = SplitSides(model, ByPlace(model) ? 1 : DetermineMyTeam(model, mainPlayerId));
    const int32_t lines = static_cast<int32_t>(std::max(sides.own.size(), sides.other.size()));
    // With the default sizes, three players a side take 120 + 3 * 48 = 264. The lower bound of 0
    // keeps a match without players from subtracting a gap.
    return headHeight + itemHeight * static_cast<float>(lines) + itemSpace * static_cast<float>(std::max(0, lines - 1));
}

// A recycled row still carries the match it showed before, so parts are switched both on and off
// here, and a new part must be set in both cases too.
void BattleLogListView::Bind(Engine::Object& row, const BattleLogModel& model) {
    const int32_t myTeam = DetermineMyTeam(model, mainPlayerId);
    const bool byPlace = ByPlace(model);

    Part(row, "backWin").SetActive(model.result == BattleEndResult::WIN);
    // A draw shares the losing background; its own label below tells it apart.
    Part(row, "backLose").SetActive(model.result != BattleEndResult::WIN);
    const std::string resultName(Base::EnumToString(model.result));
    std::string result = Text("BL_RESULT_" + resultName);
    // In modes scored by place the rank follows the result's words, as in "Win #3" where those
    // words are "Win".
    if (byPlace) result = Base::FormatText("{0} #{1}", result, model.MyRank(mainPlayerId));
    for (BattleEndResult kind : {BattleEndResult::WIN, BattleEndResult::DRAW, BattleEndResult::LOSE}) {
        Engine::UiText& label = Label(row, "result" + std::string(Base::EnumToString(kind)));
        label.Owner().SetActive(kind == model.result);
        label.SetText(result);
    }

    const std::string modeName(Base::EnumToString(static_cast<GameMode>(model.gameMode)));
    Label(row, "mode").SetText(byPlace ? Text("GAMEMODE_NAME_" + modeName) : Text("BL_GAMEMODE_" + modeName));

    Part(row, "stars").SetActive(!byPlace);
    // Just team 2 counts as red; a player not found in the match (team 0) sees the blue score as
    // the own one.
    const bool red = myTeam == 2;
    Label(row, "stars/own").SetText(std::to_string(red ? model.totalScoreRed : model.totalScoreBlue));
    Label(row, "stars/other").SetText(std::to_string(red ? model.totalScoreBlue : model.totalScoreRed));

    const BattleLogSides sides = SplitSides(model, byPlace ? 1 : myTeam);
    SpawnPlayerItems(Part(row, "players/own"), sides.own);
    SpawnPlayerItems(Part(row, "players/other"), sides.other);

    const double now = serverTime ? serverTime() : 0.0;
    // An end time ahead of the server clock counts as 0 seconds ago instead of a negative age.
    // Without a clock now is 0, so a positive end time gives 0 as well.
    const int64_t ago = std::max<int64_t>(0, static_cast<int64_t>(now) - model.timeEndGame);
    Label(row, "timeAgo").SetText(Base::FormatText(Text("BL_TIME_AGO"), Duration(ago)));
    // No match keeps a replay to watch yet.
    Part(row, "watch").SetActive(false);
}

void BattleLogListView::SpawnPlayerItems(Engine::Object& side, const std::vector<BattleLogPlayerModel>& players) {
    for (Engine::Object* child : side.Children()) {
        // Switching the old item off first takes it out of sight even if its destruction comes
        // later than the new items.
        child->SetActive(false);
        GetScene().Destroy(*child);
    }
    for (const BattleLogPlayerModel& player : players) {
        Engine::Object& item = GetScene().Instantiate(*playerTemplate, &side);
        item.SetActive(true);
        Label(item, "name").SetText(player.displayName);
        Label(item, "numbers/stars").SetText(std::to_string(player.star));
        Label(item, "numbers/kills").SetText(std::to_string(player.kill));
        Label(item, "numbers/deaths").SetText(std::to_string(player.die));
        // Just the first entry of the collections is looked at. The empty check must come first,
        // since front() on an empty vector is undefined.
        Part(item, "mvp").SetActive(!player.collections.empty() && player.collections.front() == 0);
    }
}

}  // namespace Game
