/*
 * Fills a buff record from one table row, column by column; without a row the fields keep the
 * defaults they are declared with.
 */
#include "magicsystem/stBuffInfoData.h"

#include "TableCell.h"

namespace magicsystem {

stBuffInfoData::stBuffInfoData(const std::shared_ptr<rt::DynamicObject>& row) {
    if (!row) return;
    buffid = TableCell::intOf(*row, "buffid");
    bufflevel = TableCell::intOf(*row, "bufflevel");
    buffname = TableCell::textOr(*row, "buffname");
    bufftips = TableCell::textOr(*row, "bufftips");
    bufficon = TableCell::intOf(*row, "bufficon");
    bufftype = TableCell::intOf(*row, "bufftype");
}

}  // namespace magicsystem
