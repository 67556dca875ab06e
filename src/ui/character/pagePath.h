// Finding the controls of a page made from a layout panel by their id path, and the own
// character's level the skill page reads.
#pragma once

#include <initializer_list>
#include <memory>

#include "Game.h"
#include "component/K3Component.h"
#include "creatures/MainPlayer.h"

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

}  // namespace ui::character
