#pragma once
// A backend for the transport's tests: a real WebSocket-over-TLS listener on loopback, with a certificate made
// for the run, that hands every frame it gets to the test and sends back what the test answers.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/json_value.h"

namespace GameTest {

class WireTestServer {
public:
    // The frames to send back for one frame received; none holds the request unanswered.
    using Handler = std::function<std::vector<std::string>(const Base::JsonValue& frame)>;

    // Answers each request with {"id": ..., "scriptData": {"echo": <the request>}} until told otherwise.
    WireTestServer();
    ~WireTestServer();

    uint16_t Port() const;
    // The hex SHA-256 of the certificate.
    const std::string& Pin() const;
    void SetHandler(Handler handler);
    // Sends a frame to every open connection.
    void Push(const std::string& frame);
    // Closes every open connection at once, as a crashed server would.
    void DropAll();
    // While refusing, new connections are closed as soon as they are accepted.
    void Refuse(bool refuse);
    int Accepted() const;
    std::vector<Base::JsonValue> Received() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace GameTest
