#include "ui/minimap/stMinimapGen.h"

#include "TableCell.h"

namespace ui::minimap {

stMinimapGen::stMinimapGen(const std::shared_ptr<rt::DynamicObject>& row) {
    if (!row) return;
    monid = TableCell::intOf(*row, "monid");
    mapid = TableCell::intOf(*row, "mapid");
    mapx = TableCell::intOf(*row, "mapx");
    mapy = TableCell::intOf(*row, "mapy");
    showname = TableCell::textOr(*row, "showname");
}

}  // namespace ui::minimap
