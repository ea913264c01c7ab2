// A relay's place in the backend's list of realtime nodes: registered when it starts, a beat with its room count
// every kNodeBeatMs while it serves, and gone when it stops. The beats go through the store's own thread, so the
// relay's loop never waits on the disk; a beat still under way when the next is due is not doubled.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "server/backend/matchmaking/realtime_nodes.h"
#include "server/backend/store/store.h"

namespace Server {

class NodeRegistration {
public:
    // Registers `self` at once; throws StoreError when the store refuses.
    NodeRegistration(Store& store, RealtimeNode self, int64_t nowMs);
    ~NodeRegistration();
    NodeRegistration(const NodeRegistration&) = delete;
    NodeRegistration& operator=(const NodeRegistration&) = delete;

    // Beats when one is due.
    void Serve(int32_t rooms, int64_t nowMs);
    // Leaves the list; also done by the destructor. A store that refuses leaves the node to fall silent.
    void Leave();

private:
    Store& store_;
    RealtimeNode self_;
    int64_t nextBeatMs_ = 0;
    std::shared_ptr<std::atomic<bool>> beating_ = std::make_shared<std::atomic<bool>>(false);
    bool registered_ = true;
};

}  // namespace Server
