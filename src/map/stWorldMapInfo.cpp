/*
 * Copies one converted world-map entry into typed fields; a value that is not an object returns
 * early and keeps the defaults.
 */
#include "map/stWorldMapInfo.h"

#include "TableCell.h"
#include "rt/DynamicObject.h"

namespace map {

stWorldMapInfo::stWorldMapInfo(const rt::Value& entry) {
    if (!entry.isObject()) return;
    const rt::DynamicObject& o = *entry.asObject();
    nID = TableCell::intOf(o, "id");
    nFildId = TableCell::intOf(o, "fileid");
    sName = TableCell::textOr(o, "name");
    crosspeople = TableCell::intOf(o, "crosspeople");
}

}  // namespace map
