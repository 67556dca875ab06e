// The minimap window. Only the player marker's state and the walk it starts are here so far;
// the map picture, its marks, touch walking and the world map join with the widget library.
//
// The marker's state: PLAYERNOM standing, PLAYERRUN walking a path, PLAYEROVER arrived,
// PLAYERSTART no path found. Walking (PLAYERRUN) starts the HUD's automatic travel display and
// marks the walk as started from the minimap; any other state stops that display.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "component/SingletonDialog.h"
#include "starling/geom/Point.h"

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

    // The path drawn over the map picture: drawClear empties it, drawPalyer marks the player,
    // drawPalyerline adds one dot of a path of pathLength cells. The picture joins with the
    // widget library; the dots are kept as data.
    void drawClear() { m_pathDots.clear(); }
    void drawPalyer() { ++m_playerMarks; }
    void drawPalyerline(const starling::geom::Point& cell, size_t pathLength) {
        (void)pathLength;
        m_pathDots.push_back(cell);
    }
    const std::vector<starling::geom::Point>& pathDots() const { return m_pathDots; }
    int playerMarks() const { return m_playerMarks; }
    void set_m_nPlayState(int v);
    void setPlayerState(int n) { set_m_nPlayState(n); }

private:
    int _nPlayState = PLAYERNOM;
    std::vector<starling::geom::Point> m_pathDots;
    int m_playerMarks = 0;
};

}  // namespace ui::minimap
