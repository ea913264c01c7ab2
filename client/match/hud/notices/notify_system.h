// A column of notices (the kill feed): a fixed ring of items stacked from a top slot down. Notices wait in a
// priority and a normal queue until an item is free; the top item leaves when its time is up (a priority
// notice cuts it short), shrinks away into the bottom slot, and the others slide up one slot. The motion is
// plain state here; NotiItem draws it.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "client/data/config/sound_types.h"

namespace Game {

enum class NotiType : int { KILL = 0, SUPPERSTAR = 1, COMMUNICATE = 2 };

// A hero as a notice names it.
struct NoticeHero {
    std::string name;
    std::string avatar;  // the player's avatar picture; empty for none
    glm::vec4 teamColour{1.0f};
    bool isMain = false;
};

struct NotifyInfo {
    NoticeHero killer;
    NoticeHero dier;
    std::string strContent;
    NotiType type = NotiType::KILL;
    // Spoken when the notice shows in the good-news column; NONE for none.
    AnnouncerType announType = AnnouncerType::NONE;
    // A fall by no other hero's hand (the zone, a bomb): the hero is both killer and victim, and is shown once.
    bool byOwnHand = false;
};

// One item's motion: pop-in (an overshoot and back), its time on screen, the shrink away and the slide.
struct NotiItemMotion {
    float showTime = 2.0f;
    float doHideTime = 0.3f;
    float doShowTime = 0.3f;
    float elasticity_Scale = 1.3f;

    glm::vec2 anchoredPosition{0.0f};
    float scale = 0.0f;
    bool IsShowing = false, isHidding = false, isMoving = false, DoShow = false, needUpdateEndPosAfterHide = false;

    bool Available() const { return !IsShowing && !isHidding && !isMoving && !needUpdateEndPosAfterHide; }
    void BeginShow();
    void DoHide(glm::vec2 endPosition);
    void MoveUp(float distance);
    void DoUpdate(float dt);

private:
    int phase_ = 0;
    float curTime_ = 0.0f, curTimeMove_ = 0.0f;
    glm::vec2 tarGet_{0.0f}, curPos_{0.0f}, tarGet_whenMove_{0.0f};
};

class NotifySystem {
public:
    using Show = std::function<void(size_t item, const NotifyInfo& notice)>;

    // The items' rest positions, top slot first (at least two); `show` fills item i with a notice.
    void Setup(std::vector<NotiItemMotion*> items, Show show);
    void AddNotiItem(NotifyInfo notice, bool priority);
    void DoUpdate(float dt);
    void ForceHide();

    size_t IndexOnTop() const { return indexOnTop_; }
    size_t Waiting() const { return queueNoti_.size() + queueNotiForce_.size(); }

private:
    std::vector<NotiItemMotion*> items_;
    Show show_;
    std::deque<NotifyInfo> queueNoti_, queueNotiForce_;
    size_t indexOnTop_ = 0;
    float timeCountTop_ = 0.0f;
    float distance_ = 0.0f;
    glm::vec2 anchorPosBottom_{0.0f};
    bool notiNeedUpdate_ = false;
};

}  // namespace Game
