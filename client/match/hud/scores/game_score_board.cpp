/*
 * Drives the score and timer widgets of a match, with separate paths for the king mode and the
 * other modes. Widgets are looked up and hidden once at creation; Initiate then picks the mode,
 * and timer updates are ignored until it has run. A new second passes from UpdateTimer to
 * Countdown, which restarts a pop that Step animates frame by frame. In king mode, score changes
 * reorder the ranking and redraw its rows. The timer panel is shared by the countdown and the
 * crown panel, and a latch set in the last seconds of play keeps it hidden from then on.
 */
#include "client/match/hud/scores/game_score_board.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "client/match/hud/notices/noti_item.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/time/time.h"
#include "platform/engine/tween/tweens.h"

namespace Game {
namespace {

// Looks a widget up by child name and throws when the child or its widget is missing, so a broken
// layout fails at creation and callers can use the result without a null check.
template <class T>
T* Part(Engine::Object& row, const char* name) {
    Engine::Object* part = row.Find(name);
    T* found = part ? part->Get<T>() : nullptr;
    if (!found)
        throw std::logic_error(
            fmt::format("the board's part '{}' needs a child '{}' with its widget", row.Name(), name));
    return found;
}

PlayerScoreUI RowOf(Engine::Object& row) {
    return {.piece = Part<Engine::UiImage>(row, "back"),
            .stt = Part<Engine::UiText>(row, "rank"),
            .txtName = Part<Engine::UiText>(row, "name"),
            .txtScore = Part<Engine::UiText>(row, "stars"),
            .object = &row};
}

// The result points into `heroes`, so it is good only while that vector is unchanged; null means
// the id is not in it.
const ScoreBoardHero* Find(const std::vector<ScoreBoardHero>& heroes, uint8_t playerId) {
    for (const ScoreBoardHero& h : heroes)
        if (h.playerID == playerId) return &h;
    return nullptr;
}

}  // namespace

void PlayerScoreUI::UpdateScore(int score, const std::string& name) {
    txtScore->SetText(score);
    txtName->literal = true;
    txtName->SetText(name);
}

void PlayerScoreUI::Active(bool active) {
    isActive = active;
    object->SetActive(active);
}

void PlayerScoreUI::SetColor(glm::vec4 colour) {
    stt->SetColor(colour);
    txtName->SetColor(colour);
    txtScore->SetColor(colour);
}

void PlayerScoreUI::SetRank(int rank) { stt->SetText(rank); }

void GameScoreBoard::OnCreated() {
    for (const auto& row : arrScore) rows_.push_back(RowOf(*row));
    if (!scoreMainPlayer.empty()) ownRow_ = RowOf(*scoreMainPlayer.front());
    for (auto& row : rows_) row.Active(false);
    if (ownRow_.object) ownRow_.Active(false);
    for (const auto& badge : teamSuperStar) badge->SetActive(false);
    for (const auto& group : groupSuper) group->SetAlpha(0.0f);
    if (!noti_King.empty()) {
        kingChip_ = Part<Engine::UiImage>(*noti_King.front(), "chip");
        kingName_ = Part<Engine::UiText>(*noti_King.front(), "name");
        kingAvatar_ = Part<Engine::UiImage>(*noti_King.front(), "avatar");
        kingAvatar_->Owner().SetActive(false);
        // Saved before any holder recolours the chip, because DoTakeSupperStar returns to this
        // colour for holders other than the local hero.
        kingChipColour_ = kingChip_->colour;
        kingName_->literal = true;
    }
    for (const auto& icon : rectransSuperStarIcon) icon->Owner().SetActive(false);
    txtHighLight->SetEnabled(false);
    txtHighLightTemp->SetEnabled(false);
    // The echo waits unseen until a number pops.
    if (auto* node = txtHighLightTemp->Owner().Get<Engine::UiNode>()) node->scale = glm::vec2(0.0f);
    txtStarGame->SetEnabled(false);
    txtTimer->SetText("0:00");
}

void GameScoreBoard::Initiate(Lockstep::InGameMode mode, bool flipped, const std::vector<ScoreBoardHero>& heroes) {
    mode_ = mode;
    isFlip_ = flipped;
    initiated_ = true;
    ranking_ = {};
    // Outside king mode the ranking stays empty, and UpdateScore returns before using it.
    if (mode_ == Lockstep::InGameMode::KING)
        for (const ScoreBoardHero& h : heroes) ranking_.AddPlayer(h.playerID);
}

// Callers may pass the time every frame: only a changed second gets through, so the pop restarts
// once per number.
void GameScoreBoard::UpdateTimer(int seconds, Lockstep::GameState state) {
    if (!initiated_ || seconds == curTime_) return;
    curTime_ = seconds;
    Countdown(seconds, state);
    // Before play the number also counts down from 15, but only the playing state sets the latch.
    // OnChangePlaying and DoDropSupperStar check it before they show the panel again.
    if (seconds <= kCountdownFrom && state == Lockstep::GameState::PLAYING && !timeOut_) {
        timeOut_ = true;
        rectTime->Owner().SetActive(false);
    }
}

void GameScoreBoard::Countdown(int seconds, Lockstep::GameState state) {
    // A negative time leaves the last shown texts as they are.
    if (seconds < 0) return;
    if (seconds > kCountdownFrom) {
        txtHighLight->SetEnabled(false);
    } else {
        txtHighLight->SetEnabled(true);
        txtHighLight->SetText(seconds);
        // Before play the number is joined by the txtStarGame label; in other states it gets the
        // echo instead.
        if (state == Lockstep::GameState::WAIT_TO_PLAYING) {
            txtStarGame->SetEnabled(true);
        } else {
            txtHighLightTemp->SetEnabled(true);
            txtHighLightTemp->SetText(seconds);
        }
        popTime_ = 0.0f;
    }
    // Seconds are padded to two digits: 65 gives "1:05" and 9 gives "0:09".
    txtTimer->SetText(fmt::format("{}:{:02}", seconds / 60, seconds % 60));
}

// Each new number pops: it swells to kPopScale and settles back; as it starts to settle its echo leaves it,
// growing on to kEchoGrow times that and fading, and is gone when it has grown.
void GameScoreBoard::OnUpdate() { Step(static_cast<float>(GetTime().Delta())); }

void GameScoreBoard::Step(float dt) {
    if (popTime_ < 0.0f) return;
    popTime_ += dt;
    const float swell = kPopSwellSeconds, settle = kPopSettleSeconds;
    // The scale runs from 1 to 1.2 over 0.3 s, then back to 1 over 0.25 s: 1.1 at 0.15 s, 1.0 from
    // 0.55 s on.
    const float number = popTime_ < swell
                             ? 1.0f + (kPopScale - 1.0f) * popTime_ / swell
                             : kPopScale + (1.0f - kPopScale) * std::min(1.0f, (popTime_ - swell) / settle);
    if (auto* node = txtHighLight->Owner().Get<Engine::UiNode>()) node->scale = glm::vec2(number);
    const float echo = popTime_ - swell;
    auto* echoNode = txtHighLightTemp->Owner().Get<Engine::UiNode>();
    if (echo >= 0.0f && echoNode) {
        const float grown = std::min(1.0f, echo / kEchoGrowSeconds);
        // Grows from 1.2 to 1.8 between 0.3 s and 0.6 s of the pop, then drops to 0, which hides
        // the echo even if its fade still has time to run.
        echoNode->scale = glm::vec2(grown < 1.0f ? kPopScale * (1.0f + (kEchoGrow - 1.0f) * grown) : 0.0f);
        // Starts from the full echo colour each step; fading the text's current colour would
        // compound the fade.
        glm::vec4 colour = highLightEchoColour;
        colour.a *= 1.0f - std::min(1.0f, echo / echoFadeSeconds);
        txtHighLightTemp->SetColor(colour);
    }
    // The pop ends with its longest part. With the default fade of 0.35 s that is at 0.65 s, so it
    // is over before the next second's number.
    if (popTime_ >= swell + std::max({settle, kEchoGrowSeconds, echoFadeSeconds})) popTime_ = -1.0f;
}

float GameScoreBoard::HighLightScale() const {
    const auto* node = txtHighLight->Owner().Get<Engine::UiNode>();
    return node ? node->scale.x : 1.0f;
}

float GameScoreBoard::EchoScale() const {
    const auto* node = txtHighLightTemp->Owner().Get<Engine::UiNode>();
    return node ? node->scale.x : 0.0f;
}

// Clears the countdown when play begins. The pop may be cut off halfway, so the number's scale is
// put back to 1 by hand.
void GameScoreBoard::OnChangePlaying() {
    txtHighLight->SetEnabled(false);
    txtStarGame->SetEnabled(false);
    txtHighLightTemp->SetEnabled(false);
    popTime_ = -1.0f;
    if (auto* node = txtHighLight->Owner().Get<Engine::UiNode>()) node->scale = glm::vec2(1.0f);
    if (!timeOut_) rectTime->Owner().SetActive(true);
}

void GameScoreBoard::UpdateScoreUI(int blueScore, int redScore) {
    // Layouts without team scores leave the list empty, and the call then does nothing.
    if (teamScores.size() < 2) return;
    // Mirrored, the red team sees its own score on the left, in its own blue.
    teamScores[0]->SetText(isFlip_ ? redScore : blueScore);
    teamScores[1]->SetText(isFlip_ ? blueScore : redScore);
}

void GameScoreBoard::UpdateScore(uint8_t playerId, const std::vector<ScoreBoardHero>& heroes) {
    if (mode_ != Lockstep::InGameMode::KING) return;
    // The ranking asks for standings by id through this callback; an id missing from `heroes`
    // counts as a default Standing.
    ranking_.UpdateScore(playerId, [&](uint8_t id) {
        const ScoreBoardHero* h = Find(heroes, id);
        return h ? KingRanking::Standing{h->stars, h->hasSuperStar} : KingRanking::Standing{};
    });
    ShowRanking(heroes);
}

// Fills the rows in ranking order, then decides on the local hero's own row. That row appears only
// when the hero has stars but no place among the rows: with three rows, a local hero ranked fifth
// with 2 stars gets it with rank 5.
void GameScoreBoard::ShowRanking(const std::vector<ScoreBoardHero>& heroes) {
    const std::vector<uint8_t>& order = ranking_.Order();
    bool mainShown = false;
    for (size_t k = 0; k < order.size() && k < rows_.size(); ++k) {
        const ScoreBoardHero* h = Find(heroes, order[k]);
        if (!h) continue;
        PlayerScoreUI& row = rows_[k];
        row.UpdateScore(h->stars, h->name);
        row.SetRank(static_cast<int>(k) + 1);
        // Heroes without stars keep their place in the order, but their rows are hidden.
        row.Active(h->stars > 0);
        if (h->isMain) {
            row.SetColor(h->teamColour);
            mainShown = h->stars > 0;
        } else if (!h->hasSuperStar) {
            row.SetColor(rowColour);
        }
    }
    if (!ownRow_.object) return;
    if (mainShown) {
        ownRow_.Active(false);
        return;
    }
    for (const ScoreBoardHero& h : heroes) {
        if (!h.isMain) continue;
        ownRow_.UpdateScore(h.stars, h.name);
        ownRow_.SetRank(ranking_.RankOf(h.playerID));
        ownRow_.Active(h.stars > 0);
    }
}

void GameScoreBoard::DoTakeSupperStar(const ScoreBoardHero& taker, bool takerIsTeammate) {
    if (mode_ == Lockstep::InGameMode::KING) {
        // The local hero's row is left out because ShowRanking gives it the team colour.
        if (!taker.isMain && !rows_.empty()) rows_.front().SetColor(kingColour);
        rectTime->Owner().SetActive(false);
        for (const auto& group : groupSuper) group->SetAlpha(1.0f);
        // Who wears it: one's own chip in one's team colour.
        if (kingName_) {
            // OnCreated sets the name, avatar and chip together, so the one check on kingName_
            // covers all three.
            kingName_->SetText(taker.name);
            ShowAvatar(*kingAvatar_, taker.avatar);
            kingChip_->SetColor(taker.isMain ? taker.teamColour : kingChipColour_);
        }
        return;
    }
    // The badge sits beside the score of the holder's side: ours on the left.
    if (teamSuperStar.size() >= 2) {
        teamSuperStar[0]->SetActive(takerIsTeammate);
        teamSuperStar[1]->SetActive(!takerIsTeammate);
    }
}

void GameScoreBoard::DoDropSupperStar() {
    if (mode_ == Lockstep::InGameMode::KING) {
        // Once the last seconds of play have hidden the timer, losing the crown must not bring it
        // back.
        if (!timeOut_) rectTime->Owner().SetActive(true);
        for (const auto& group : groupSuper) group->SetAlpha(0.0f);
        if (!rows_.empty()) rows_.front().SetColor(rowColour);
        return;
    }
    for (const auto& badge : teamSuperStar) badge->SetActive(false);
}

void GameScoreBoard::ActiveSuperStarIcon() {
    if (rectransSuperStarIcon.empty()) return;
    Engine::UiNode* icon = rectransSuperStarIcon.front().Get();
    icon->Owner().SetActive(true);
    // Set before the tween starts, so the icon does not appear at its old size first. The tween
    // then bounces it from 2 down to 1.
    icon->scale = glm::vec2(kSuperStarIconFrom);
    // The callback holds a plain pointer, so the icon's node must outlive the tween.
    Engine::Value<float>(*this, kSuperStarIconFrom, 1.0f, kSuperStarIconSeconds, [icon](const float& s) {
        icon->scale = glm::vec2(s);
    }).SetEase(Engine::Ease::OutBounce);
}

void GameScoreBoard::ShowKingHoldTime(float seconds) {
    // Rounds to the nearest second and stops at zero: 2.6 shows 3, 0.4 shows 0, and a negative
    // time shows 0.
    for (const auto& text : txtTimerKing) text->SetText(std::max(0, static_cast<int>(std::lround(seconds))));
}

}  // namespace Game
