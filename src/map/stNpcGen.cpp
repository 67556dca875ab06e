/*
 * Fills one NPC placement from a table row, reading each column by name through TableCell; a null
 * row returns early and leaves the defaults.
 */
#include "map/stNpcGen.h"

#include "TableCell.h"

namespace map {

stNpcGen::stNpcGen(const std::shared_ptr<rt::DynamicObject>& row) {
    if (!row) return;
    npcid = TableCell::intOf(*row, "npcid");
    mapid = TableCell::intOf(*row, "mapid");
    mapx = TableCell::intOf(*row, "mapx");
    mapy = TableCell::intOf(*row, "mapy");
    npcfaceid = TableCell::intOf(*row, "npcfaceid");
    npcname = TableCell::textOr(*row, "npcname");
    boDel = TableCell::intOf(*row, "bodel");
}

}  // namespace map
