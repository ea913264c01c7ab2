/*
 * Runs one notice column as a ring of item motions. DoUpdate takes a waiting notice, priority
 * queue first, gives it to a free item and steps the pop-in, shrink and slide. When the top item's
 * time is up it shrinks away and lands in the bottom slot, the others move up one slot and the
 * ring's top index advances. One clock, timeCountTop_, serves the whole column, so each showTime
 * holds what is left counted from that clock's last reset.
 */
#include "client/match/hud/notices/notify_system.h"

#include <algorithm>
#include <stdexcept>

namespace Game {
namespace {

glm::vec2 Lerp(glm::vec2 a, glm::vec2 b, float t) { return a + (b - a) * t; }

}  // namespace

void NotiItemMotion::BeginShow() {
    IsShowing = true;
    DoShow = true;
    phase_ = 1;
    curTime_ = 0.0f;
    scale = 0.0f;
    isMoving = false;
}

// Starts the shrink; a second call while it runs changes nothing. An item caught in mid-slide
// stops where it is, and its end position is kept apart until the shrink is over.
void NotiItemMotion::DoHide(glm::vec2 endPosition) {
    if (isHidding) return;
    curTime_ = 0.0f;
    // Refilled here for the item's next showing, since BeginShow leaves showTime alone.
    showTime = 2.0f;
    isHidding = true;
    if (isMoving) {
        tarGet_whenMove_ = endPosition;
        needUpdateEndPosAfterHide = true;
    } else {
        curPos_ = anchoredPosition;
        tarGet_ = endPosition;
    }
}

// A shown item slides to the next slot, while a hidden one jumps there at once, as nobody sees it.
void NotiItemMotion::MoveUp(float distance) {
    if (isMoving) return;
    curPos_ = anchoredPosition;
    if (!IsShowing) {
        anchoredPosition.y += distance;
        return;
    }
    tarGet_ = anchoredPosition + glm::vec2{0.0f, distance};
    curTimeMove_ = 0.0f;
    isMoving = true;
}

void NotiItemMotion::DoUpdate(float dt) {
    if (isHidding) {
        curTime_ += dt;
        const float t = curTime_ / doHideTime;
        if (t < 1.0f) {
            scale = 1.0f - t;
        } else {
            IsShowing = isHidding = false;
            scale = 0.0f;
            anchoredPosition = tarGet_;
            if (needUpdateEndPosAfterHide) {
                anchoredPosition = tarGet_whenMove_;
                needUpdateEndPosAfterHide = false;
                isMoving = false;
            }
        }
    } else if (DoShow) {
        // The pop-in overshoots to the elastic scale and settles back; the second leg is the shorter.
        const float step2 = doShowTime * (elasticity_Scale - 1.0f) / elasticity_Scale;
        // With an elastic scale of 1.25 and a show time of 0.25 s, the second leg takes 0.05 s and
        // the first 0.2 s.
        const float step1 = doShowTime - step2;
        curTime_ += dt;
        if (phase_ == 1) {
            const float t = curTime_ / step1;
            scale = elasticity_Scale * std::min(t, 1.0f);
            if (t > 1.0f) {
                phase_ = 2;
                curTime_ = 0.0f;
            }
        } else {
            const float t = curTime_ / step2;
            scale = elasticity_Scale + (1.0f - elasticity_Scale) * std::min(t, 1.0f);
            if (t > 1.0f) {
                scale = 1.0f;
                DoShow = false;
            }
        }
    }
    if (isMoving && !needUpdateEndPosAfterHide) {
        curTimeMove_ += dt;
        const float t = curTimeMove_ / doShowTime;
        if (t > 1.0f) {
            anchoredPosition = tarGet_;
            isMoving = false;
            curTimeMove_ = 0.0f;
        } else {
            anchoredPosition = Lerp(curPos_, tarGet_, t);
        }
    }
}

void NotifySystem::Setup(std::vector<NotiItemMotion*> items, Show show) {
    if (items.size() < 2) throw std::invalid_argument("a notice column needs at least two items for its slot spacing");
    items_ = std::move(items);
    show_ = std::move(show);
    anchorPosBottom_ = items_.back()->anchoredPosition;
    // Signed step from a slot to the one above: slots at 0, 84 and 168 give (0 - 168) / 2 = -84,
    // so adding it moves an item up.
    distance_ = (items_.front()->anchoredPosition.y - anchorPosBottom_.y) / static_cast<float>(items_.size() - 1);
}

void NotifySystem::AddNotiItem(NotifyInfo notice, bool priority) {
    (priority ? queueNotiForce_ : queueNoti_).push_back(std::move(notice));
}

// With no time left, the top item starts to leave in the next DoUpdate.
void NotifySystem::ForceHide() {
    if (!items_.empty()) items_[indexOnTop_]->showTime = 0.0f;
}

void NotifySystem::DoUpdate(float dt) {
    if (items_.empty()) return;
    const size_t count = items_.size();
    // A notice waits for the slide up to end: popped into the bottom slot while the item above still slides
    // out of it, the two would cover each other.
    const bool sliding =
        std::any_of(items_.begin(), items_.end(), [](const NotiItemMotion* item) { return item->isMoving; });
    if (!notiNeedUpdate_ && !sliding && Waiting() > 0) {
        // The first free item from the top slot down, then round from the first.
        size_t found = count;
        for (size_t n = 0; n < count && found == count; ++n) {
            const size_t i = (indexOnTop_ + n) % count;
            if (items_[i]->Available()) found = i;
        }
        if (found != count) {
            std::deque<NotifyInfo>& queue = queueNotiForce_.empty() ? queueNoti_ : queueNotiForce_;
            NotifyInfo notice = std::move(queue.front());
            queue.pop_front();
            // Time on screen runs from the column's last event, so the items already up are charged now.
            for (NotiItemMotion* item : items_)
                if (item->IsShowing && !item->isHidding) item->showTime -= timeCountTop_;
            // An item with 2 s left that has been up for 0.5 s now holds 1.5 s against a clock at
            // zero, so its total stays the same. BeginShow comes after the charge, so the new item
            // does not pay for time before it appeared.
            timeCountTop_ = 0.0f;
            items_[found]->BeginShow();
            show_(found, notice);
        } else if (!queueNotiForce_.empty()) {
            // No item is free for a priority notice, so the top one's time is cut and it leaves
            // early; ordinary notices wait for it to run out.
            items_[indexOnTop_]->showTime = 0.0f;
        }
    }
    NotiItemMotion& top = *items_[indexOnTop_];
    if (top.IsShowing) {
        top.DoUpdate(dt);
        timeCountTop_ += dt;
        // The flag lets this fire once per departure; otherwise each frame of the shrink could
        // charge the other items again.
        const bool leaving = timeCountTop_ >= top.showTime && !notiNeedUpdate_;
        if (leaving) {
            top.DoHide(anchorPosBottom_);
            notiNeedUpdate_ = true;
        }
        for (size_t i = 0; i < count; ++i) {
            NotiItemMotion& item = *items_[i];
            if (i == indexOnTop_ || !item.IsShowing) continue;
            item.DoUpdate(dt);
            if (leaving && !item.isHidding) item.showTime -= timeCountTop_;
        }
        // Cleared after the loop, which still needs the elapsed time to charge the other items.
        if (leaving) timeCountTop_ = 0.0f;
    } else if (notiNeedUpdate_) {
        // Reached in the update after the shrink ends. With three items and item 0 on top, item 0
        // already lies in the bottom slot, items 1 and 2 move up one slot each, and item 1 becomes
        // the top.
        notiNeedUpdate_ = false;
        for (size_t i = 0; i < count; ++i)
            if (i != indexOnTop_) items_[i]->MoveUp(distance_);
        indexOnTop_ = (indexOnTop_ + 1) % count;
    } else {
        // Nothing on top: the others still settle (a pop-in under an empty top slot).
        for (size_t i = 0; i < count; ++i)
            if (items_[i]->IsShowing || items_[i]->isMoving) items_[i]->DoUpdate(dt);
    }
}

}  // namespace Game
