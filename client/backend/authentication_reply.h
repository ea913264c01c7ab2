// The script data of a successful login as the game reads it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/backend/account_types.h"
#include "client/data/player/event_records.h"
#include "client/data/player/main_player.h"
#include "client/data/player/reply_records.h"
#include "platform/base/fields.h"

namespace Game {

using GameVersion = Protocol::GameVersion;

// The backend client keeps the raw reply and reads this model from it afresh whenever it needs
// one. userData replaces the player in memory, account tells the kind of account that logged in,
// and the two mode versions are compared with the tables already held.
struct DTAuthenticationResponseModel {
    int32_t dayRDR = 0;
    int64_t serverTime = 0;
    bool isReDailyRd = false;
    std::string userId;
    std::vector<int32_t> gameVersions;
    GameVersion gameVersion;
    MainPlayer userData;
    UserInfoAuthen account;
    DTSeasonInfoModel seasonInfo;
    std::vector<DTSpecialEventModel> specialEvents;
    int32_t joinSpecialEventRequireLevel = 0;
    std::string survivalModeConfigVer;
    std::string kingModeConfigVer;
};
// A member added above must be listed here too, or code that walks the described members passes it
// by.
BOOST_DESCRIBE_STRUCT(DTAuthenticationResponseModel, (),
                      (dayRDR, serverTime, isReDailyRd, userId, gameVersions, gameVersion, userData, account,
                       seasonInfo, specialEvents, joinSpecialEventRequireLevel, survivalModeConfigVer,
                       kingModeConfigVer))

}  // namespace Game
