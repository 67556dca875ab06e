#include "CreatureManager.h"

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
