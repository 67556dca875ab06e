// The registry of the creatures on the current map. Only what the frame driver, the touch
// routing and the handlers' look-ups use so far is here: the creatures by id in the map's order,
// and the per-frame step. Static only; main thread only.
// Spreading queued in-sight creations and removals over frames joins with the world
// synchronisation.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "creatures/BaseCreature.h"
#include "starling/utils/HashMap.h"

class CreatureManager {
public:
    CreatureManager() = delete;

    // Creature id (text) -> the creature, in the order the creatures arrived; the main player is
    // among them.
    static const std::shared_ptr<starling::utils::HashMap>& m_CreatureHashById();
    // The creatures of m_CreatureHashById, in its order.
    static std::vector<std::shared_ptr<creatures::BaseCreature>> values();
    // The per-frame processing of queued creature creations and removals.
    static void Process() {}
    // The players (the main player among them) and the other creatures being processed, by
    // temporary id: the map view updates and draws them each frame.
    static const std::shared_ptr<starling::utils::HashMap>& NowProcessPlayer();
    static const std::shared_ptr<starling::utils::HashMap>& NowProcessCreature();
    // Registers the creature under its temporary id, replacing one registered before, and puts it
    // among the players or the other creatures being processed.
    static void Add(const std::shared_ptr<creatures::BaseCreature>& creature);
    // The creature with the temporary id, or none.
    static std::shared_ptr<creatures::BaseCreature> getCreature(int tmpId);
    // Empties the registry and the processed creatures.
    static void Clear();
    static std::size_t size();
};
