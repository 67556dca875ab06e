#include "devserver/Answers.h"

#include "devserver/GameServer.h"

namespace devserver {

void answerHeartbeats(GameServer& server) {
    server.onMessage(kHeartbeatId, [](GameConnection& c, const ReceivedMessage& m) {
        ByteView body = m.body();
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

void answerWith(GameServer& server, std::uint16_t id, std::vector<Bytes> messages) {
    server.onMessage(id, [messages = std::move(messages)](GameConnection& c, const ReceivedMessage&) {
        bool compressed = false;
        for (const Bytes& m : messages) {
            c.sendMessage(m, compressed);
            compressed = !compressed;
        }
    });
}

}  // namespace devserver
