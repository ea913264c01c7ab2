// The parties as the app runs them: the backend's pushed party messages go to the requests of the current
// party controller, made again whenever the current controller changes.
#pragma once

#include <memory>

#include "client/common/feature.h"
#include "client/social/party/party_controller.h"
#include "client/social/party/party_requests.h"
#include "platform/backend/service_client.h"

namespace Game {

class PartyFeature final : public Feature {
public:
    PartyFeature(Backend::ServiceClient& service, NewPartyManager& parties) : service_(service), parties_(parties) {}

    // The requests of the current controller; null while there is none.
    PartyRequests* Requests() {
        PartyController* current = parties_.GetCurrentPartyController();
        if (!current) return nullptr;
        if (!requests_ || of_ != current) {
            requests_ = std::make_unique<PartyRequests>(service_, *current);
            of_ = current;
        }
        return requests_.get();
    }

    void BackendMessage(const Backend::ScriptMessage& message) override {
        if (PartyRequests* requests = Requests()) requests->OnMessage(message);
    }

private:
    Backend::ServiceClient& service_;
    NewPartyManager& parties_;
    PartyController* of_ = nullptr;
    std::unique_ptr<PartyRequests> requests_;
};

}  // namespace Game
