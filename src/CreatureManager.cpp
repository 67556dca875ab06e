#include "CreatureManager.h"

#include <unordered_map>

namespace {

std::unordered_map<int, std::shared_ptr<creatures::BaseCreature>>& creatures_() {
    static std::unordered_map<int, std::shared_ptr<creatures::BaseCreature>> m;
    return m;
}

}  // namespace

void CreatureManager::Add(const std::shared_ptr<creatures::BaseCreature>& creature) {
    if (creature) creatures_()[creature->m_nTmpID] = creature;
}

std::shared_ptr<creatures::BaseCreature> CreatureManager::getCreature(int tmpId) {
    const auto it = creatures_().find(tmpId);
    return it == creatures_().end() ? nullptr : it->second;
}

void CreatureManager::Clear() { creatures_().clear(); }

std::size_t CreatureManager::size() { return creatures_().size(); }
