// The creatures of the current map by temporary id. Only the registry and the look-up are here
// so far; the queues and the per-frame work join with the world synchronisation. Static only;
// main thread only.
#pragma once

#include <cstddef>
#include <memory>

#include "creatures/BaseCreature.h"

class CreatureManager {
public:
    CreatureManager() = delete;

    // Registers the creature under its temporary id, replacing one registered before.
    static void Add(const std::shared_ptr<creatures::BaseCreature>& creature);
    // The creature with the temporary id, or none.
    static std::shared_ptr<creatures::BaseCreature> getCreature(int tmpId);
    static void Clear();
    static std::size_t size();
};
