// One cell of a map's walkability grid, and a node of the path search over it.
#pragma once

#include <string>

namespace map {

class stARoadPoint {
public:
    stARoadPoint() = default;
    stARoadPoint(int nx, int ny) : px(nx), py(ny) {}

    int px = 0;
    int py = 0;
    // The predecessor on the path being searched: a node of the same grid (not owned), or null.
    stARoadPoint* father = nullptr;
    int G = 0;
    int F = 0;
    int H = 0;
    // 0: passable; anything else blocks the cell.
    int go = 0;
    // The cell's flag word as read (signed 16 bits): bit 0 walkable, bit 3 safe zone, bit 4
    // drawn at half opacity.
    int chflag = 0;

    // "<px>_<py>", the node's key in the search's tables (cell (12, 7) gives "12_7").
    std::string getKey() const { return std::to_string(px) + "_" + std::to_string(py); }
};

}  // namespace map
