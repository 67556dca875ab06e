// What the test server believes the client has in sight, as a game server keeps it: the player's
// cell and each scenario creature's present state (cell, facing, health, life). The client drops
// a creature as soon as it stands 10 or more cells from the own character on either axis and
// never asks for it again, so the server sends it again, in its present state, once it is back
// within that range: when the player walks back to it, or when it walks back to the player.
//
// A step request whose asked cell is out of range counts as a drop even when the server refuses
// it: the client has already moved its character there and let the creature go.
//
// Thread safety: every call takes the object's own lock; the messages to send are returned and
// sent by the caller.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "devserver/Creatures.h"
#include "devserver/Frames.h"

namespace devserver {

class Sight {
public:
    // Cells on either axis from which on the client no longer keeps a creature.
    static constexpr int kRange = 10;

    struct Cell {
        int x = 0;
        int y = 0;
    };

    // The player stands on a cell after a stage: nothing is sent (the stage itself makes the
    // client build its view again).
    void place(Cell player);
    // A step request answered: `asked` the cell the client moved to, `now` the cell the server
    // holds. Returns the creatures to send again.
    std::vector<Bytes> playerMoved(Cell asked, Cell now);
    // A scenario event was sent: follows the creature's state. Returns the creature again when
    // the event brought it back into sight.
    std::vector<Bytes> observe(const CreatureEvent& event);

    // How many creatures the server follows (the left ones are forgotten).
    std::size_t size() const;

private:
    struct Tracked {
        CreatureAppear look;
        bool shown = false;
    };
    bool near(Cell c, const CreatureAppear& a) const;

    mutable std::mutex mutex_;
    Cell player_{};
    std::map<std::uint32_t, Tracked> creatures_;
};

}  // namespace devserver
