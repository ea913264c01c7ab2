/*
 * Writes the gift record to the debug log in two lines, without the contents of listSlot, and
 * changes nothing in the record.
 */
#include "client/data/player/records/profile_records.h"

#include "platform/base/log.h"

namespace Game {

void DTPlayerGiftModel::Print() const {
    Base::Log::Debug("gift: free gems {}, coins {}, tickets {}, paper boxes {}", maxFreeGem, maxFreeCoin, maxFreeTicket,
                     maxFreePaperBox);
    Base::Log::Debug("gift: free after {} battles, got at {}, battle box {}, slot {}, next free item at {}", battleFree,
                     timeGetFree, battleBox, slotCur, nextFreeItemTime);
}

}  // namespace Game
