#include "magicsystem/stMagicBase.h"

#include "TableCell.h"

namespace magicsystem {

stMagicBase::stMagicBase(const std::shared_ptr<rt::DynamicObject>& row) : m_row(row) {
    if (!row) return;
    skillid = TableCell::intOf(*row, "skillid");
    skilllvl = TableCell::intOf(*row, "skilllvl");
}

}  // namespace magicsystem
