// What the rename popup and the profile-item pickers work with: the player, the cosmetics table and the
// server's requests. The requests are the backend's own (client/backend/requests/player/player_data_requests.h): the
// name, tickets, gems and items a reply brings are put on the player before the callback runs, so a screen only tells
// the player and marks its cells. Each request answers whether it went out: false with no server to ask (play on local
// data, a link lost), and its callback is then never called. The app fills the links; every entry may be empty, and a
// screen then sends nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Engine {
class Object;
}

namespace Game {

class ApplicationUser;
struct AvatarConfigs;
struct OtherPlayer;

struct ProfileLinks {
    std::function<ApplicationUser*()> user;
    std::function<const AvatarConfigs*()> cosmetics;
    // Builds a layout by its name under a parent: a picker's list and its cells.
    std::function<Engine::Object&(const std::string& layout, Engine::Object& parent)> load;
    // Local-data play: a use is made on the device alone and the offline player file is written after it.
    std::function<bool()> playingDataLocal;
    std::function<void()> saveDataLocal;
    // "ChangeDisplayName": done(true) once the server took the name; a refusal's "errorCode" goes to `refused`.
    std::function<bool(const std::string& name, std::function<void(bool)> done,
                       std::function<void(int32_t errorCode)> refused)>
        rename;
    // "BuyCardChangeName": its "codeResult", nothing for a reply with errors.
    std::function<bool(std::function<void(int32_t codeResult)> done)> buyNameCard;
    // "BuyProfileItem" and "ChangeProfileItem" of (type, id): whether the reply came without errors.
    std::function<bool(int32_t type, int32_t id, std::function<void(bool)> done)> buyItem;
    std::function<bool(int32_t type, int32_t id, std::function<void(bool)> done)> useItem;
    // "ChangeEmoteItem" of (id, pos): the emote into the battle deck, at the end (pos -1) while it has room, else
    // in place of slot pos; whether the reply came without errors.
    std::function<bool(int32_t id, int32_t pos, std::function<void(bool)> done)> equipEmote;
    // "GetPlayerProfile" of another player, with its match statistics: done(profile) once the server sent it.
    std::function<bool(const std::string& playerId, std::function<void(const OtherPlayer&)> done)> otherProfile;
};

}  // namespace Game
