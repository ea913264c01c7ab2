// The top of the HUD outside survival (layouts game_score_board_star and game_score_board_king): the match
// timer, which turns into a big countdown number in the last 15 s and before play, the two team scores and
// the super-star holder of the star mode, and in the king mode the crown's hold time and the ranking rows of
// the heroes by stars with the local hero's own row. Parts a layout leaves out are lists left empty.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "client/match/hud/scores/king_ranking.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Game {

// One ranking row: its parts are the children "back", "rank", "name" and "stars" of the row's object.
struct PlayerScoreUI {
    Engine::UiImage* piece = nullptr;
    Engine::UiText* stt = nullptr;
    Engine::UiText* txtName = nullptr;
    Engine::UiText* txtScore = nullptr;
    Engine::Object* object = nullptr;
    bool isActive = false;

    void UpdateScore(int score, const std::string& name);
    void Active(bool active);
    void SetColor(glm::vec4 colour);
    void SetRank(int rank);
};

// What the board knows of a hero for the ranking.
struct ScoreBoardHero {
    uint8_t playerID = 0;
    std::string name;
    std::string avatar;  // the player's avatar picture; empty for none
    int stars = 0;
    bool hasSuperStar = false;
    bool isMain = false;
    glm::vec4 teamColour{1.0f};
};

class GameScoreBoard : public Engine::Component {
public:
    static constexpr int kCountdownFrom = 15;
    // The countdown number's pop: it swells to kPopScale and settles; its echo grows on by kEchoGrow.
    static constexpr float kPopScale = 1.2f;
    static constexpr float kPopSwellSeconds = 0.3f;
    static constexpr float kPopSettleSeconds = 0.25f;
    static constexpr float kEchoGrow = 1.5f;
    static constexpr float kEchoGrowSeconds = 0.3f;

    // Chooses the mode's behaviour; `flipped` when the view is mirrored, so that blue and red swap sides.
    void Initiate(Lockstep::InGameMode mode, bool flipped, const std::vector<ScoreBoardHero>& heroes);
    // Whole seconds left of the current state; repeated values are ignored.
    void UpdateTimer(int seconds, Lockstep::GameState state);
    void OnChangePlaying();
    // Moves the countdown number's pop on by `dt` seconds; the board's own update runs it each frame.
    void Step(float dt);
    // The two team scores as the frame keeps them.
    void UpdateScoreUI(int blueScore, int redScore);
    // A hero's stars or crown changed (king ranking); `heroes` is every hero as of now.
    void UpdateScore(uint8_t playerId, const std::vector<ScoreBoardHero>& heroes);
    void DoTakeSupperStar(const ScoreBoardHero& taker, bool takerIsTeammate);
    void DoDropSupperStar();
    void ShowKingHoldTime(float seconds);
    // The super star has come down: its icon pops in under the timer (star mode).
    void ActiveSuperStarIcon();
    static constexpr float kSuperStarIconFrom = 2.0f;
    static constexpr double kSuperStarIconSeconds = 0.45;
    bool SuperStarIconShown() const {
        return !rectransSuperStarIcon.empty() && rectransSuperStarIcon.front()->Owner().ActiveSelf();
    }
    float SuperStarIconScale() const {
        return rectransSuperStarIcon.empty() ? 0.0f : rectransSuperStarIcon.front()->scale.x;
    }

    bool Initiated() const { return initiated_; }
    const std::string& TimerText() const { return txtTimer->text; }
    bool HighLightShown() const { return txtHighLight->IsEnabled(); }
    // How big the countdown number and its echo are drawn now (the echo is 0 when gone).
    float HighLightScale() const;
    float EchoScale() const;
    float EchoAlpha() const { return txtHighLightTemp->colour.a; }
    bool TimerPanelShown() const { return rectTime->Owner().ActiveSelf(); }
    const std::vector<PlayerScoreUI>& Rows() const { return rows_; }
    // The crown holder's name and chip colour as the crown panel shows them; empty when the layout has none.
    std::string CrownHolderShown() const { return kingName_ ? kingName_->text : std::string(); }
    bool CrownHolderAvatarShown() const { return kingAvatar_ && kingAvatar_->Owner().ActiveSelf(); }
    glm::vec4 CrownHolderColour() const { return kingChip_ ? kingChip_->colour : glm::vec4(0.0f); }
    const KingRanking& Ranking() const { return ranking_; }

private:
    void OnCreated() override;
    void OnUpdate() override;
    void Countdown(int seconds, Lockstep::GameState state);
    void ShowRanking(const std::vector<ScoreBoardHero>& heroes);

    Engine::Ref<Engine::UiNode> rectTime;
    Engine::Ref<Engine::UiText> txtTimer;
    Engine::Ref<Engine::UiText> txtStarGame;
    Engine::Ref<Engine::UiText> txtHighLight;
    Engine::Ref<Engine::UiText> txtHighLightTemp;
    glm::vec4 highLightEchoColour{1.0f, 0.77f, 0.19f, 1.0f};
    float echoFadeSeconds = 0.35f;
    std::vector<Engine::Ref<Engine::UiText>> teamScores;       // blue side, red side; star mode
    std::vector<Engine::Ref<Engine::Object>> teamSuperStar;    // the holder badge beside each score
    std::vector<Engine::Ref<Engine::Object>> arrScore;         // king ranking rows, top first
    std::vector<Engine::Ref<Engine::Object>> scoreMainPlayer;  // the local hero's own row
    std::vector<Engine::Ref<Engine::UiText>> txtTimerKing;     // the crown's hold time
    std::vector<Engine::Ref<Engine::UiGroup>> groupSuper;      // the crown panel
    std::vector<Engine::Ref<Engine::Object>> noti_King;        // the holder on it: children "chip", "avatar" and "name"
    std::vector<Engine::Ref<Engine::UiNode>> rectransSuperStarIcon;  // star mode
    glm::vec4 kingColour{1.0f, 0.77f, 0.19f, 1.0f};
    glm::vec4 rowColour{1.0f, 1.0f, 1.0f, 1.0f};
    ENGINE_FIELDS(GameScoreBoard, rectTime, txtTimer, txtStarGame, txtHighLight, txtHighLightTemp, highLightEchoColour,
                  echoFadeSeconds, teamScores, teamSuperStar, arrScore, scoreMainPlayer, txtTimerKing, groupSuper,
                  noti_King, rectransSuperStarIcon, kingColour, rowColour)

    Lockstep::InGameMode mode_ = Lockstep::InGameMode::TEAM_COLLECT_STAR;
    bool initiated_ = false, isFlip_ = false, timeOut_ = false;
    int curTime_ = -1;
    float popTime_ = -1.0f;  // seconds into the countdown number's pop; below 0 when none runs
    std::vector<PlayerScoreUI> rows_;
    PlayerScoreUI ownRow_;
    Engine::UiImage* kingChip_ = nullptr;
    Engine::UiText* kingName_ = nullptr;
    Engine::UiImage* kingAvatar_ = nullptr;
    glm::vec4 kingChipColour_{1.0f};  // as laid out: the chip of a holder other than oneself
    KingRanking ranking_;
};

}  // namespace Game
