/*
 * Installs message handlers that reply to heartbeats, probes or a chosen id on a game server. Most
 * reply at once; HeldProbes instead queues the connections until release() answers them.
 */
#include "devserver/Answers.h"

#include <mutex>

#include "devserver/GameServer.h"

namespace devserver {

void answerHeartbeats(GameServer& server) {
    server.onMessage(kHeartbeatId, [](GameConnection& c, const ReceivedMessage& m) {
        ByteView body = m.body();
        // A body shorter than two bytes is answered with checknum 0 rather than read past its end.
        std::uint8_t checknum = body.size() >= 2 ? body[1] : 0;
        c.sendMessage(makeHeartbeat(0, checknum));
    });
}

void answerProbes(GameServer& server) {
    server.onMessage(kProbeId, [](GameConnection& c, const ReceivedMessage&) {
        const std::uint8_t body[] = {0};
        c.sendMessage(makeMessage(kProbeId, body));
    });
}

struct HeldProbes::State {
    mutable std::mutex mutex;
    std::vector<GameConnection> held;
};

HeldProbes::HeldProbes(GameServer& server) : server_(server), state_(std::make_shared<State>()) {
    std::weak_ptr<State> weak = state_;
    server.onMessage(kProbeId, [weak](GameConnection& c, const ReceivedMessage&) {
        if (const auto s = weak.lock()) {
            std::lock_guard lock(s->mutex);
            s->held.push_back(c);
        }
    });
}

// Removes the handler; probes still held are dropped unanswered.
HeldProbes::~HeldProbes() { server_.onMessage(kProbeId, nullptr); }

std::size_t HeldProbes::waiting() const {
    std::lock_guard lock(state_->mutex);
    return state_->held.size();
}

void HeldProbes::release() {
    std::vector<GameConnection> answer;
    {
        std::lock_guard lock(state_->mutex);
        // Swapping empties the queue under the lock and sends outside it; a probe arriving
        // meanwhile waits for the next release.
        answer.swap(state_->held);
    }
    const std::uint8_t body[] = {0};
    for (GameConnection& c : answer) c.sendMessage(makeMessage(kProbeId, body));
}

void answerWith(GameServer& server, std::uint16_t id, std::vector<Bytes> messages) {
    server.onMessage(id, [messages = std::move(messages)](GameConnection& c, const ReceivedMessage&) {
        // Local to each call, so every received message starts again with a plain frame: three
        // answers go plain, compressed, plain.
        bool compressed = false;
        for (const Bytes& m : messages) {
            c.sendMessage(m, compressed);
            compressed = !compressed;
        }
    });
}

}  // namespace devserver
