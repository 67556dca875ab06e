#include "CreatureManager.h"

#include <string>

const std::shared_ptr<starling::utils::HashMap>& CreatureManager::m_CreatureHashById() {
    static const auto map = std::make_shared<starling::utils::HashMap>();
    return map;
}

std::vector<std::shared_ptr<creatures::BaseCreature>> CreatureManager::values() {
    std::vector<std::shared_ptr<creatures::BaseCreature>> out;
    for (const rt::Value& v : m_CreatureHashById()->values()) {
        if (auto c = v.instanceAs<creatures::BaseCreature>()) out.push_back(std::move(c));
    }
    return out;
}

void CreatureManager::Add(const std::shared_ptr<creatures::BaseCreature>& creature) {
    if (!creature) return;
    m_CreatureHashById()->put(rt::Value(std::to_string(creature->m_nTmpID)), rt::Value(creature));
}

std::shared_ptr<creatures::BaseCreature> CreatureManager::getCreature(int tmpId) {
    return m_CreatureHashById()
        ->get(rt::Value(std::to_string(tmpId)))
        .instanceAs<creatures::BaseCreature>();
}

void CreatureManager::Clear() { m_CreatureHashById()->clear(); }

std::size_t CreatureManager::size() {
    return static_cast<std::size_t>(m_CreatureHashById()->size());
}
