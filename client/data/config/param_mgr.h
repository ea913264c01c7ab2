// The constants of the interface's animations and looks: how the toast rises, how progress bars count and
// pulse, the colours of prices and of sold-out items, the battles a boost lasts. They ship as one resource,
// which the holder reads the first time anyone asks for it and keeps for the run. Main thread only.
#pragma once

#include <array>
#include <cstdint>

#include "platform/base/fields.h"
#include "platform/engine/tween/ease.h"
#include "platform/engine/ui/theme.h"

namespace Game {

class Resources;

// The resource's record; a field it leaves out keeps the default here. Durations in seconds.
struct ConstParam {
    float OC_SCALE_FROM = 1.2f;
    float OC_DURARION = 0.25f;
    float OC_TIME_DELAY = 0.12f;
    float OC_TIME_DELAY_DROP_BOX = 0.3f;
    int32_t BOOST_FREE_BATTLE = 5;
    int32_t BOOST_SALE_BATTLE = 30;
    Engine::ThemeColor SH_COLOR_TEXT_SOLD_OUT{128, 128, 128};
    Engine::ThemeColor SH_COLOR_DECRIP_NORMAL{255, 255, 255};
    Engine::ThemeColor SH_COLOR_DECRIP_GREY{128, 128, 128};
    Engine::ThemeColor SH_COLOR_GEM{128, 128, 128};
    Engine::ThemeColor SH_COLOR_COIN{128, 128, 128};
    Engine::ThemeColor SH_COLOR_DOLLAR{255, 255, 255};
    Engine::ThemeColor COLOR_WARNING_GEM{255, 0, 0};
    float BG_COLOR_FACTOR_ = 1.0f;
    float BG_BLUR_FACTOR_ = 1.0f;
    float BG_EFFECT_FACTOR_ = 0.5f;
    float TM_MOVE_TO = 0.85f;
    float TM_DURATION = 1.5f;
    float PM_TIME_SCALE_MAX = 1.0f;
    float PM_TIME_SCALE_PER_MAX = 0.2f;
    float PM_TIME_DELAY_ADD = 0.3f;
    float PM_SCALE_UP = 1.2f;
    float PM_SCALE_DOWN = 1.0f;
    float PM_SCALE_HIGHT_UP = 1.2f;
    float PM_SCALE_HIGHT_DOWN = 1.0f;
    int32_t SH_SCALE_COUNT = 5;
    float SH_SCALE_TIME_PER_STAT = 0.5f;
    float CF_DURATION_FADE = 0.3f;
    float CF_DURATION_SCALE = 0.3f;
    Engine::ThemeColor SH_COLOR_TICKET{128, 128, 128};
    float DA_DURATION_SCALE = 0.2f;
    std::array<float, 3> DA_SCALE_FROM{0.95f, 0.95f, 1.0f};
    Engine::Ease DA_EASE_OUT = Engine::Ease::OutBack;
    Engine::Ease DA_EASE_IN = Engine::Ease::InBack;
    float PM_SCALE_HIGHT_ADD = 0.04f;
    float PM_TIME_FADE_COLOR = 0.1f;
};
BOOST_DESCRIBE_STRUCT(ConstParam, (),
                      (OC_SCALE_FROM, OC_DURARION, OC_TIME_DELAY, OC_TIME_DELAY_DROP_BOX, BOOST_FREE_BATTLE,
                       BOOST_SALE_BATTLE, SH_COLOR_TEXT_SOLD_OUT, SH_COLOR_DECRIP_NORMAL, SH_COLOR_DECRIP_GREY,
                       SH_COLOR_GEM, SH_COLOR_COIN, SH_COLOR_DOLLAR, COLOR_WARNING_GEM, BG_COLOR_FACTOR_,
                       BG_BLUR_FACTOR_, BG_EFFECT_FACTOR_, TM_MOVE_TO, TM_DURATION, PM_TIME_SCALE_MAX,
                       PM_TIME_SCALE_PER_MAX, PM_TIME_DELAY_ADD, PM_SCALE_UP, PM_SCALE_DOWN, PM_SCALE_HIGHT_UP,
                       PM_SCALE_HIGHT_DOWN, SH_SCALE_COUNT, SH_SCALE_TIME_PER_STAT, CF_DURATION_FADE, CF_DURATION_SCALE,
                       SH_COLOR_TICKET, DA_DURATION_SCALE, DA_SCALE_FROM, DA_EASE_OUT, DA_EASE_IN, PM_SCALE_HIGHT_ADD,
                       PM_TIME_FADE_COLOR))

// The holder of the constants, which the app makes on first use and keeps for the run. The app reads it and hands
// the constants on (UiServices::param); the parts that use them never ask the holder themselves:
//
//   .param = [this]() -> const ConstParam& { return Params().param; }
class ParamMgr {
public:
    static constexpr const char* PATH_PARAM = "DataConfig/Param";

    // Reads the resource of `resources`: a damaged one is a std::runtime_error naming it, and nothing is made.
    explicit ParamMgr(const Resources& resources);

    // The resource as read, or none (logged) when the app holds none.
    const ConstParam* Param() const { return loaded_ ? &param : nullptr; }

    // The constants the interface uses: the resource's, or the record's defaults without one. A test may set
    // its own for a while and put these back.
    ConstParam param;

private:
    bool loaded_ = false;
};

}  // namespace Game
