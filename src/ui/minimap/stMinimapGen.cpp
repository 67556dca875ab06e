/*
 * Fills one marker from its table row, leaving the kind to setType, which also picks colour and
 * icon.
 */
#include "ui/minimap/stMinimapGen.h"

#include "TableCell.h"

namespace ui::minimap {

stMinimapGen::stMinimapGen(const std::shared_ptr<rt::DynamicObject>& row) {
    // A null row leaves every field at its default.
    if (!row) return;
    monid = TableCell::intOf(*row, "monid");
    mapid = TableCell::intOf(*row, "mapid");
    mapx = TableCell::intOf(*row, "mapx");
    mapy = TableCell::intOf(*row, "mapy");
    showname = TableCell::textOr(*row, "showname");
    // "Wolf_2" gives "Wolf"; without "_" find returns npos and substr keeps the whole text.
    name_ = showname.substr(0, showname.find('_'));
    setType(TableCell::intOf(*row, "type"));
}

void stMinimapGen::setType(int32_t value) {
    type_ = value;
    if (value == 2) {
        textColor = kBossColor;
        url = "map_boss_1";
    } else if (value == 1) {
        textColor = kNpcColor;
        url = "map_npc_1";
    } else {
        textColor = kOtherColor;
    }
}

}  // namespace ui::minimap
