// The ground of a map as pictures: every cell drawn by its look (MapSource::look), textured
// with value noise over map pixels, so that tiles join without seams; grounds of neighbouring
// cells fade into each other along a wavy line, walls stand with a lit cap and a front face
// and cast a shadow on the ground below them, and decorations (trees, rocks, fences, flowers)
// are drawn over the ground, overlapping into neighbouring cells and tiles.
#pragma once

#include <cstdint>

#include "assetkit/ImageWriter.h"
#include "assetkit/MapWriter.h"

namespace assetkit {

class Terrain {
public:
    static constexpr int kCellWidth = 56;
    static constexpr int kCellHeight = 40;
    // The map pixels of a square of `size` pixels with its top left at map pixel (x, y).
    static Image draw(const MapSource& map, int x, int y, int size);
    // One colour for a cell, for small pictures of the whole map.
    static uint32_t cellColour(const MapSource& map, int x, int y);
};

}  // namespace assetkit
