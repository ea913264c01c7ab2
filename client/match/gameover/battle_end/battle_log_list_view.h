// The battle log: one row per past match, newest first as the log keeps them, over a recycling list. A row
// shows the result in its colour, the mode, both sides' stars in the modes scored by team (own side first),
// the players of both sides, and how long ago the match ended. Survival and king rows give the result with
// the player's place and split the players into halves; the watch button shows only for a match with a
// replay, which no match has yet. Data given before the list has started is shown once it starts. The rows are
// the cells of a recycling list (BattleLogController) on the scroll view.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "client/data/player/records/reply_records.h"
#include "client/ui_kit/screens/base_controller.h"
#include "client/ui_kit/widgets/korvane_scroll_rect.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/ref.h"

namespace Game {

// The main player's team in a logged match: that of the entry with the main player's id, else 0 (none).
int32_t DetermineMyTeam(const BattleLogModel& model, const std::string& mainPlayerId);

// The players of a row's own side and other side.
struct BattleLogSides {
    std::vector<BattleLogPlayerModel> own, other;
};
BattleLogSides SplitSides(const BattleLogModel& model, int32_t myTeam);

class BattleLogListView;

// The list under the battle log: a row's height follows its players, and a row is filled by the view.
class BattleLogController : public BaseController<BattleLogModel> {
public:
    float GetCellSize(int index) const override;
    BattleLogListView& View() const {
        if (!view_) throw std::logic_error("the battle log's list has no view");
        return *view_;
    }

private:
    friend class BattleLogListView;
    BattleLogListView* view_ = nullptr;
};

class BattleLogCell : public BaseCell<BattleLogModel> {
protected:
    void UpdateContent(const BattleLogModel& item) override;
};

class BattleLogListView : public Engine::Component {
public:
    // The words of a key; the main player's id; the server time now, in seconds.
    std::function<std::optional<std::string>(std::string_view key)> text;
    std::string mainPlayerId;
    std::function<double()> serverTime;

    void SetData(const std::vector<BattleLogModel>& list);
    bool IsStarted() const { return isStarted; }
    // The row that shows item `index` now, or null when it is out of sight.
    Engine::Object* RowFor(int index) const;

protected:
    void OnCreated() override;
    void OnStart() override;

private:
    friend class BattleLogController;
    friend class BattleLogCell;
    float Height(const BattleLogModel& model) const;
    void Bind(Engine::Object& row, const BattleLogModel& model);
    std::string Text(std::string_view key) const;
    std::string Duration(int64_t seconds) const;
    void SpawnPlayerItems(Engine::Object& side, const std::vector<BattleLogPlayerModel>& players);

    Engine::Ref<KorvaneScrollRect> scroll;
    Engine::Ref<Engine::Object> rowTemplate, playerTemplate, empty;
    float headHeight = 120.0f;
    float itemHeight = 48.0f;
    float itemSpace = 0.0f;
    float spacing = 12.0f;
    ENGINE_FIELDS(BattleLogListView, scroll, rowTemplate, playerTemplate, empty, headHeight, itemHeight, itemSpace,
                  spacing)

    BattleLogController* list_ = nullptr;
    bool isStarted = false;
};

}  // namespace Game
