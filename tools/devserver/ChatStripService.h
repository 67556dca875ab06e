// The test server's lines for the main screen's chat strip and the refusals that raise the
// stage notice: a centre line and the hero's own private line beside the chat window's sample
// lines, and every friend request answered as refused.
//
//   0x0A03 (client: list I, name S48) -> 0x0A04: code B (the refusal, 3 by default), list I,
//                                        name S48 (gb2312)
//
// Thread safety: requests are answered on the game server's thread; the other members may be
// called from any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devserver/Frames.h"

namespace devserver {

class GameServer;

inline constexpr std::uint16_t kRelationAddId = 0x0A03;
inline constexpr std::uint16_t kRelationAddResultId = 0x0A04;

Bytes makeRelationAddResult(const std::string& name, std::int8_t code, std::uint32_t list = 0);

class ChatStripService {
public:
    explicit ChatStripService(GameServer& server, std::int8_t relationRefusal = 3);
    ChatStripService(const ChatStripService&) = delete;
    ChatStripService& operator=(const ChatStripService&) = delete;

    // The lines the strip shows beside the chat window's sample lines, for the hero's name: a
    // centre line (never on the strip) and the hero's own private line to its partner.
    static std::vector<Bytes> stripLines(const std::string& hero);
    // The names of the friend requests received so far, in order.
    std::vector<std::string> relationRequests() const;
    // Also tells each friend request's name as it comes (on the server's thread).
    void onRequest(std::function<void(const std::string&)> told);

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace devserver
