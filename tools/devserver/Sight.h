// What the test server believes each client has in sight, as a game server keeps it: the
// scenario creatures' present state (cell, facing, health, life), shared by all, and for each
// connection (a viewer, by GameConnection::identity) the map and cell of its player and the
// creatures its client holds. The client drops a creature as soon as it stands 10 or more cells
// from the own character on either axis and never asks for it again, so the server sends it
// again, in its present state, once it is back within that range: when the player walks back to
// it, or when it walks back to the player.
//
// A stage puts the viewer's player on a map (place): the client has let every creature go, and
// the viewer is sent nothing until its client reports the stage ready (entered), which brings
// every creature in range on that map, as it is then. A new connection's first stage therefore
// starts its view afresh: a second login sees the town as the first did. The scenario's
// creatures stand on the scenario's map; a viewer on another map is sent none of its events.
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
#include <set>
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
    // A connection, by its identity.
    using Viewer = const void*;

    // The map the scenario's creatures stand on; 0 (the default): the map of every stage.
    void setMap(std::int32_t map);

    // A stage put the viewer's player on a map and cell: nothing is sent until entered().
    void place(Viewer viewer, std::int32_t map, Cell player);
    // The viewer's client reported its stage ready: the creatures in range on its map, to send.
    std::vector<Bytes> entered(Viewer viewer);
    // A step request answered: `asked` the cell the client moved to, `now` the cell the server
    // holds. Returns the creatures to send the viewer again.
    std::vector<Bytes> playerMoved(Viewer viewer, Cell asked, Cell now);
    // A scenario event was played: follows the creature's state. Returns for each viewer in the
    // world (its stage ready) on the scenario's map what it is sent: the event's own message,
    // then the creature again when the event brought it back into that viewer's sight.
    std::map<Viewer, std::vector<Bytes>> observe(const CreatureEvent& event);

    // How many creatures the server follows (the left ones are forgotten).
    std::size_t size() const;

private:
    struct View {
        std::int32_t map = 0;
        Cell player{};
        bool ready = false;
        // The creatures the viewer's client holds.
        std::set<std::uint32_t> shown;
    };
    static bool near(Cell c, const CreatureAppear& a);
    bool onScenarioMap(const View& v) const { return map_ == 0 || v.map == map_; }

    mutable std::mutex mutex_;
    std::int32_t map_ = 0;
    std::map<std::uint32_t, CreatureAppear> creatures_;
    std::map<Viewer, View> views_;
};

}  // namespace devserver
