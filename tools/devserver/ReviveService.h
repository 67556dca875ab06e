// The test server's side of the system windows: the hero's death and revival, and the welcome
// window of a new character.
//
//   kill(conn)                    the hero's hit to 0 HP (0x0297, by the killer's id), its death
//                                 (0x0246, dead) and "opendialog`reviveDialog`1+<killer>+<seconds>
//                                 +<price>+<layout>"
//   "FuHuoQianDuan(1)" / "(2)"    "opendialog`reviveDialog`2" and the revival (0x0246, alive) at
//                                 full HP (0x0297), for 1 moved to the town's revive point
//                                 (0x0221); a death the server did not send gets no answer
//   welcome(conn)                 "opendialog`welcomedialog`1" (after a new character's first
//                                 stage)
//   "HuangYingJieMian_QianDuan()" recorded
//
// Every call of the two functions is recorded as "<function>(<arguments>)".
//
// Thread safety: calls are answered on the game server's thread; records() and the pushes may be
// called from any thread. The script service must outlive this one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "devserver/ScriptService.h"

namespace devserver {

class GameConnection;

struct ReviveOptions {
    std::uint32_t hero = 0;  // the hero's temporary id
    std::uint32_t killer = 0;
    std::string killerName = "野猪王";
    int seconds = 10;
    int price = 20;
    int layout = 1;
    int maxHp = 100;
    // The town's revive point.
    std::uint16_t townX = 22;
    std::uint16_t townY = 22;
};

class ReviveService {
public:
    ReviveService(ScriptService& scripts, ReviveOptions options = {});
    ~ReviveService();

    void kill(GameConnection& conn);
    void welcome(GameConnection& conn);
    // Whether the hero is dead as the server keeps it.
    bool dead() const;
    std::vector<std::string> records() const;

    // The revive window's command 1 of the options.
    static std::string deathCommand(const ReviveOptions& o);

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace devserver
