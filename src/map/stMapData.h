// A map's data file and its walkability grid.
//
// The file is one zlib stream; inflated, it holds a 48-byte header (mark, version, description,
// attributes, then the signed 16-bit width and height in cells, then a height word not used)
// and one 16-bit flag word per cell, column by column: cell (x, y) at 48 + 2 × (x × height + y).
// Bit 0 of a flag makes the cell walkable; a cell without it is blocked (`go` 1).
//
// The nodes live in one array, x × height + y, seen as columns through `mapdata[x][y]`. A node
// handed out with nodeRef() keeps that array alive, so a path kept after the grid was cleared or
// replaced still points at valid nodes.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "map/stARoadPoint.h"
#include "network/StructBase.h"
#include "rt/ByteArray.h"

namespace map {

class stMapData : public network::StructBase {
public:
    static constexpr int kHeaderSize = 48;
    // The default of the setting "map.maxCells": the largest width or height accepted.
    static constexpr int kDefaultMaxCells = 2048;
    static int maxCells();

    // One column of the grid: its nodes by row. Indexing outside it throws RangeError 2006.
    class Column {
    public:
        Column(stARoadPoint* nodes, int n) : nodes_(nodes), n_(n) {}
        int size() const { return n_; }
        bool empty() const { return n_ == 0; }
        stARoadPoint& operator[](int y) const;

    private:
        stARoadPoint* nodes_;
        int n_;
    };
    // The columns of the grid.
    class Columns {
    public:
        int size() const { return w_; }
        bool empty() const { return w_ == 0; }
        Column operator[](int x) const;

    private:
        friend class stMapData;
        stARoadPoint* nodes_ = nullptr;
        int w_ = 0;
        int h_ = 0;
    };

    // Declares the header fields and reads data (nothing for null data).
    explicit stMapData(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // Builds the grid from the inflated bytes at data's position and answers the position after
    // the last cell; 0, with nothing changed, for null data. A width of 0 or less gives no
    // columns, a height of 0 or less empty columns. Bytes too few for the cells, or a width or
    // height above maxCells(), throw RangeError 2006 before anything is built.
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
    // A fresh width × height grid of passable nodes with flags 0 (sizes below 0 count as 0).
    void Init(int width, int height);
    // Drops the grid (nodes held through nodeRef() stay valid) and clears the record.
    void Clear() override;

    // Reads a map data file as a whole: inflates it (never beyond the largest grid accepted)
    // and builds the grid. A file that does not inflate, is shorter than its header and cells
    // or is wider or higher than maxCells() throws IOError naming `name`.
    static std::shared_ptr<stMapData> fromFile(std::string_view name, const rt::ByteArray& file);

    // The columns: mapdata[x][y] is the node of cell (x, y).
    Columns mapdata;
    int width() const { return mapdata.w_; }
    int height() const { return mapdata.h_; }
    bool contains(int x, int y) const {
        return x >= 0 && y >= 0 && x < mapdata.w_ && y < mapdata.h_;
    }
    // The node of cell (x, y), or null outside the grid.
    stARoadPoint* node(int x, int y) const {
        return contains(x, y) ? mapdata.nodes_ + static_cast<size_t>(x) * mapdata.h_ + y : nullptr;
    }
    // The index of a node of this grid (x × height + y); -1 for any other pointer.
    int64_t indexOf(const stARoadPoint* n) const;
    // A node of this grid as a pointer that keeps the grid's nodes alive; null for a pointer
    // that is not one of them.
    std::shared_ptr<stARoadPoint> nodeRef(const stARoadPoint* n) const;

private:
    void build(int w, int h);

    std::shared_ptr<stARoadPoint[]> nodes_;
};

}  // namespace map
