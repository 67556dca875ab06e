// The minimap window. Only the player marker's state and the walk it starts are here so far;
// the map picture, its marks, touch walking and the world map join with the widget library.
//
// The marker's state: PLAYERNOM standing, PLAYERRUN walking a path, PLAYEROVER arrived,
// PLAYERSTART no path found. Walking (PLAYERRUN) starts the HUD's automatic travel display and
// marks the walk as started from the minimap; any other state stops that display.
#pragma once

#include <string>

#include "component/SingletonDialog.h"

namespace ui::minimap {

class minimapDialog : public component::SingletonDialog<minimapDialog> {
public:
    static constexpr int PLAYERNOM = 1;
    static constexpr int PLAYERRUN = 2;
    static constexpr int PLAYEROVER = 3;
    static constexpr int PLAYERSTART = 4;
    static constexpr int MAPWIDTH = 720;
    static constexpr int MAPHEIGH = 450;

    // Set while a walk started from the minimap runs with the HUD's automatic travel.
    static inline bool m_bGotofly = false;
    // The command text that repeats the last minimap walk target.
    static inline std::string m_flystr;

    minimapDialog() : SingletonDialog("minimapnew") {}

    int m_nPlayState() const { return _nPlayState; }
    void set_m_nPlayState(int v);
    void setPlayerState(int n) { set_m_nPlayState(n); }

private:
    int _nPlayState = PLAYERNOM;
};

}  // namespace ui::minimap
