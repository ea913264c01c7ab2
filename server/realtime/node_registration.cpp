/*
 * Keeps one node's entry in the store: the constructor writes it, Serve rewrites it with the
 * current room count at each beat, and Leave takes it out. A store fault in the constructor
 * reaches the caller, while later ones are only logged.
 */
#include "server/realtime/node_registration.h"

#include <spdlog/spdlog.h>

namespace Server {

NodeRegistration::NodeRegistration(Store& store, RealtimeNode self, int64_t nowMs)
    : store_(store), self_(std::move(self)), nextBeatMs_(nowMs + kNodeBeatMs) {
    store_.Run([&](Transaction& tx) { RegisterNode(tx, self_, nowMs); });
    spdlog::info("realtime node {} registered for region {}", self_.Address, self_.Region);
}

NodeRegistration::~NodeRegistration() { Leave(); }

void NodeRegistration::Serve(int32_t rooms, int64_t nowMs) {
    if (!registered_ || nowMs < nextBeatMs_) return;
    nextBeatMs_ = nowMs + kNodeBeatMs;
    // A beat still under way makes this one drop out until the next interval.
    if (beating_->exchange(true)) return;
    RealtimeNode beat = self_;
    beat.Rooms = rooms;
    // The callbacks capture copies rather than this object, so they do not lean on its lifetime.
    store_.Submit([beat, nowMs](Transaction& tx) { RegisterNode(tx, beat, nowMs); },
                  [beating = beating_, address = self_.Address](std::exception_ptr fault) {
                      beating->store(false);
                      if (!fault) return;
                      try {
                          std::rethrow_exception(fault);
                      } catch (const std::exception& e) {
                          spdlog::warn("realtime node {} could not beat: {}", address, e.what());
                      }
                  });
}

void NodeRegistration::Leave() {
    if (!registered_) return;
    // Set before the attempt, so a failed one is not repeated by the destructor.
    registered_ = false;
    try {
        store_.Run([&](Transaction& tx) { DropNode(tx, self_.Address); });
        spdlog::info("realtime node {} left the list", self_.Address);
    } catch (const std::exception& e) {
        spdlog::warn("realtime node {} could not leave the list ({}); it falls silent", self_.Address, e.what());
    }
}

}  // namespace Server
