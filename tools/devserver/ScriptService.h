// The server's scripts on the test game server: it records every server script call the client
// sends (0x091A), answers calls from a table with command strings (0x0919), and pushes command
// strings at any time. The protocol is written here once, for the service and for tests:
//
//   0x091A (client to server): dwClientType LE32, nSize LE32, then nSize bytes: the gb2312 call
//   text and its terminating zero. The call text is the function name, then "(", the argument
//   text and ")", or the function name alone. An argument text asks for an answer when one of
//   its comma-separated items is a reply route: a dialog name, a back-quote and a number.
//   0x0919 (server to client): dwDataType LE32, nCount LE32, then nCount bytes of gb2312 text.
//
// The travel call "xfxmove" carries a tag in front of its arguments ("<tag>,<arguments>"): the
// first four bytes of MD5 over the key's decimal text and the arguments' bytes, read
// little-endian, in decimal. Every recorded travel call says whether its tag checks.
//
// The game server must outlive every call on the service; the service itself may go first.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/Frames.h"

namespace devserver {

class GameConnection;
class GameServer;

inline constexpr std::uint16_t kScriptCallId = 0x091A;
inline constexpr std::uint16_t kScriptCommandId = 0x0919;

// One server script call as the client sent it.
struct ScriptCall {
    std::size_t connection = 0;
    std::uint32_t type = 0;
    // nSize as sent, and whether it is the text's byte count plus one with the zero in place.
    std::uint32_t nSize = 0;
    bool sizeOk = false;
    // The call text (UTF-8), its function name and argument text ("" for a bare call).
    std::string text;
    std::string function;
    std::string args;
    bool bare = false;
    // The first reply route among the argument items: the dialog name and the number.
    std::string routeDialog;
    std::string routeNumber;
    // The items after the route ("1,5" of "achievementdialog`1,1,5" gives "1" and "5").
    std::vector<std::string> routeArgs;
    // For a travel call: whether the tag checks against the service's key.
    std::optional<bool> tagOk;
};

// The fields between the separators, empty ones kept ("" gives one empty field).
std::vector<std::string> splitFields(std::string_view s, char sep);

// Reads a 0x091A message; throws std::invalid_argument when it is no such message.
ScriptCall readScriptCall(ByteView message, std::uint32_t travelKey = 0);
// A 0x0919 message carrying the text (UTF-8 made gb2312, or the bytes as they are).
Bytes makeScriptCommand(std::string_view utf8, std::uint32_t dataType = 0);
Bytes makeScriptCommandBytes(ByteView gbk, std::uint32_t dataType = 0);
// The tag of a travel call's arguments (the bytes as the client sends them).
std::uint32_t travelTag(ByteView args, std::uint32_t travelKey);

// An answer of the table: a call of `function` whose argument text contains `argPattern` ("" for
// any) is answered with the command strings, in order, each with "{route}" replaced by the
// call's route dialog and "{n}" by its number.
struct ScriptAnswer {
    std::string function;
    std::string argPattern;
    std::vector<std::string> commands;
};

class ScriptService {
public:
    explicit ScriptService(GameServer& server, std::uint32_t travelKey = 0);
    ~ScriptService();
    ScriptService(const ScriptService&) = delete;
    ScriptService& operator=(const ScriptService&) = delete;

    void answer(ScriptAnswer a);
    // Called on the server's thread for every call after it was recorded and its table answer
    // (if any) sent: a service that answers calls itself (devserver/AutoPlayScenario.h).
    using CallHandler = std::function<void(GameConnection&, const ScriptCall&)>;
    void onCall(CallHandler handler);
    // Another service's handler, called after that one for every call (devserver/GrowthService.h);
    // it stays for the service's life.
    void alsoOnCall(CallHandler handler);
    // Sends the command strings to every open connection, in order, as one burst.
    void push(const std::vector<std::string>& commands);
    void pushBytes(ByteView gbk);

    std::vector<ScriptCall> calls() const;
    // The next call of the function that no earlier call returned, waiting up to `timeout`.
    std::optional<ScriptCall> waitForCall(const std::string& function, std::chrono::milliseconds timeout);

    struct State;

private:
    GameServer& game_;
    std::shared_ptr<State> state_;
};

}  // namespace devserver
