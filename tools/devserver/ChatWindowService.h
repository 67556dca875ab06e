// The test server's side of the chat window: every chat line the client sends (0x0239) comes
// back on its channel, under the sender's name, to the connection it came on; the sample world's
// lines of other players, the system and the GM (voice records, a server-tagged sender, markup
// typed by a player, item tokens by base id) are sent after the stage is ready.
#pragma once

#include <functional>
#include <vector>

#include "devserver/ChatSkills.h"
#include "devserver/Frames.h"

namespace devserver {

class GameServer;

class ChatWindowService {
public:
    // onLine hears each readable line the client sends, before its echo.
    explicit ChatWindowService(GameServer& server, std::function<void(const SentChat&)> onLine = {});
    ChatWindowService(const ChatWindowService&) = delete;
    ChatWindowService& operator=(const ChatWindowService&) = delete;

    // The echo of a sent line (none when the message is no readable chat line).
    static std::optional<Bytes> echoOf(ByteView message);
    // The sample world's scripted chat lines, in the order they are sent.
    static std::vector<Bytes> sampleLines();
};

}  // namespace devserver
