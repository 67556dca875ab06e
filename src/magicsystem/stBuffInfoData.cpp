#include "magicsystem/stBuffInfoData.h"

#include "TableCell.h"

namespace magicsystem {

stBuffInfoData::stBuffInfoData(const std::shared_ptr<rt::DynamicObject>& row) : m_row(row) {
    if (!row) return;
    buffid = TableCell::intOf(*row, "buffid");
    bufflevel = TableCell::intOf(*row, "bufflevel");
}

}  // namespace magicsystem
