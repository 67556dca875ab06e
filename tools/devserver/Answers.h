// Canned answers that tests and the devserver program install on a game server.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "devserver/Frames.h"

namespace devserver {

class GameServer;

// Answers every heartbeat (0xFFFE) from a client with a heartbeat carrying the same checknum
// and isneedACK 0. The client answers a heartbeat whose isneedACK is not 0, so an answer
// that asked again would make the two sides bounce heartbeats forever.
void answerHeartbeats(GameServer& server);

// The latency probe's id: the client sends it every 3000 ms in game and the server answers with
// the same id at once.
inline constexpr unsigned kProbeId = 0x011E;
// Answers every latency probe with a probe (body boAct 0).
void answerProbes(GameServer& server);
// Holds every latency probe until the test releases it, so that the test decides how long the
// answer takes on its own clock. Installed in place of answerProbes; the server must outlive it.
class HeldProbes {
public:
    explicit HeldProbes(GameServer& server);
    ~HeldProbes();
    HeldProbes(const HeldProbes&) = delete;
    HeldProbes& operator=(const HeldProbes&) = delete;
    // The probes received and not answered yet.
    std::size_t waiting() const;
    // Answers the probes held so far, in the order they came.
    void release();

    struct State;

private:
    GameServer& server_;
    std::shared_ptr<State> state_;
};

// Answers every message of the id with the given messages (8-byte head and body each), one
// frame each, plain and compressed in turn starting with plain.
void answerWith(GameServer& server, std::uint16_t id, std::vector<Bytes> messages);

}  // namespace devserver
