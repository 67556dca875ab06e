// The strengthening tables of the forge. Only their building step is here so far; the tables
// themselves join with the forging dialogs.
#pragma once

namespace ui::strengthenMsg {

class strengthenItemStruct {
public:
    strengthenItemStruct() = delete;

    // Builds the tables from the game tables; Game::start calls it once.
    static void init() { m_boInited = true; }
    static inline bool m_boInited = false;
};

}  // namespace ui::strengthenMsg
