/*
 * Fills a gate from one table row: numbers for the ids and cells, text for the two map names and a
 * flag for showing it; a null row assigns nothing here.
 */
#include "map/stMapGate.h"

#include "TableCell.h"

namespace map {

stMapGate::stMapGate(const std::shared_ptr<rt::DynamicObject>& row) {
    if (!row) return;
    id = TableCell::intOf(*row, "id");
    srcmapid = TableCell::intOf(*row, "srcmapid");
    sx = TableCell::intOf(*row, "sx");
    sy = TableCell::intOf(*row, "sy");
    dstmapid = TableCell::intOf(*row, "dstmapid");
    dx = TableCell::intOf(*row, "dx");
    dy = TableCell::intOf(*row, "dy");
    srcname = TableCell::textOr(*row, "srcmapname");
    dstname = TableCell::textOr(*row, "dstmapname");
    boshow = TableCell::isOne(*row, "clientshow");
}

}  // namespace map
