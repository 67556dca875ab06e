// Canned answers that tests and the devserver program install on a game server.
#pragma once

namespace devserver {

class GameServer;

// Answers every heartbeat (0xFFFE) from a client with a heartbeat carrying the same checknum
// and isneedACK 0. The client answers a heartbeat whose isneedACK is not 0, so an answer
// that asked again would make the two sides bounce heartbeats forever.
void answerHeartbeats(GameServer& server);

}  // namespace devserver
