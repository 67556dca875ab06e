// Finding the controls of a page made from a layout panel by their id path, the own
// character's level the skill page reads, and the server script call the pages send.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "Game.h"
#include "component/K3Component.h"
#include "creatures/MainPlayer.h"
#include "ui/lua/LuaScript.h"

namespace ui::character {

// The component at the id path below the root (a direct child at each step), or none.
template <class T = component::K3Component>
std::shared_ptr<T> childAt(const std::shared_ptr<component::K3Component>& root, std::initializer_list<int> path) {
    std::shared_ptr<component::K3Component> c = root;
    for (int id : path) {
        if (!c) return nullptr;
        c = c->getComponent(id);
    }
    return std::dynamic_pointer_cast<T>(c);
}

// The main player's level (0 without one).
inline int playerLevel() {
    const auto& p = Game::mainPlayer();
    return p ? p->m_nLevel() : 0;
}

// A server script call of the panel or its pages (client type 1, not bare).
inline void askServer(const std::string& function, const std::string& args) {
    lua::LuaScript::sendLuaPack(function, args, 1, false, false);
}

}  // namespace ui::character
