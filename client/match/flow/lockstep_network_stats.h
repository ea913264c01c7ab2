// The on-screen readout of a live match's link (layout network_stats): bytes a second in and out, the byte
// totals and the match's ping. The rates count from the moment the readout first saw the link, and read 0
// until time has passed; they start again from zero whenever the link drops.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/engine/scene/component.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_text.h"
#include "platform/realtime/enet_link.h"

namespace Game {

class NewGameController;

// One reading of the link: its traffic so far and the match's ping.
struct NetworkSample {
    Realtime::TrafficStats traffic;
    int32_t pingMs = 0;
};

class LockstepNetworkStats : public Engine::Component {
public:
    // Bytes over seconds as the readout shows them, whole bytes a second; 0 before any time has passed.
    static std::string Rate(uint64_t bytes, double seconds);

    // `sample` reads the link: none while there is no running match or no connection. `now` is a wall clock
    // in seconds. Listens for the match's end on `controller`.
    void Bind(std::function<std::optional<NetworkSample>()> sample, std::function<double()> now,
              NewGameController& controller);
    // One reading; the component takes one each update.
    void Step();
    // A weak connection shows its ping in the danger colour.
    void ShowWeakConnection(bool weak);
    // Counts a shot of `playerId`.
    void SetPlayerFireWeapon(uint8_t playerId);
    // The shots counted, by player id; at the match's end the local player counts with none when it fired none.
    const std::map<uint8_t, int32_t>& PlayerScore() const { return playerScore_; }

    const std::string& In() const { return NetworkIn->text; }
    const std::string& Out() const { return NetworkOut->text; }
    const std::string& TotalIn() const { return TotalNetworkIn->text; }
    const std::string& TotalOut() const { return TotalNetworkOut->text; }
    const std::string& Ping() const { return txtPing->text; }
    bool IsShown() const { return canvasGroup->Alpha() > 0.0f; }

private:
    void OnUpdate() override;

    Engine::Ref<Engine::UiGroup> canvasGroup;
    Engine::Ref<Engine::UiText> NetworkIn;
    Engine::Ref<Engine::UiText> NetworkOut;
    Engine::Ref<Engine::UiText> TotalNetworkIn;
    Engine::Ref<Engine::UiText> TotalNetworkOut;
    Engine::Ref<Engine::UiText> txtPing;
    glm::vec4 weakColour{1.0f, 0.3f, 0.37f, 1.0f};
    ENGINE_FIELDS(LockstepNetworkStats, canvasGroup, NetworkIn, NetworkOut, TotalNetworkIn, TotalNetworkOut, txtPing,
                  weakColour)

    std::function<std::optional<NetworkSample>()> sample_;
    std::function<double()> now_;
    // The stopwatch: when it started and the traffic then; none while the link is away.
    std::optional<double> started_;
    Realtime::TrafficStats atStart_;
    std::map<uint8_t, int32_t> playerScore_;
    bool weak_ = false;
    std::optional<glm::vec4> pingColour_;  // the ping's own colour, kept while it shows the weak one
};

}  // namespace Game
