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

const std::shared_ptr<starling::utils::HashMap>& CreatureManager::NowProcessPlayer() {
    static const auto map = std::make_shared<starling::utils::HashMap>();
    return map;
}

const std::shared_ptr<starling::utils::HashMap>& CreatureManager::NowProcessCreature() {
    static const auto map = std::make_shared<starling::utils::HashMap>();
    return map;
}

void CreatureManager::Add(const std::shared_ptr<creatures::BaseCreature>& creature) {
    if (!creature) return;
    const rt::Value key(std::to_string(creature->m_nTmpID));
    m_CreatureHashById()->put(key, rt::Value(creature));
    (creature->isPlayer() ? NowProcessPlayer() : NowProcessCreature())->put(key, rt::Value(creature));
}

std::shared_ptr<creatures::BaseCreature> CreatureManager::getCreature(int tmpId) {
    return m_CreatureHashById()
        ->get(rt::Value(std::to_string(tmpId)))
        .instanceAs<creatures::BaseCreature>();
}

void CreatureManager::Clear() {
    m_CreatureHashById()->clear();
    NowProcessPlayer()->clear();
    NowProcessCreature()->clear();
}

std::size_t CreatureManager::size() {
    return static_cast<std::size_t>(m_CreatureHashById()->size());
}
