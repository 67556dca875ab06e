#include "magicsystem/stMagicDescription.h"

#include "TableCell.h"

namespace magicsystem {

stMagicDescription::stMagicDescription(const std::shared_ptr<rt::DynamicObject>& row)
    : m_row(row) {
    if (row) skillid = TableCell::intOf(*row, "skillid");
}

}  // namespace magicsystem
