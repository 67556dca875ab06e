/*
 * Clones a row template and writes a line into its label; setContent does nothing until setComTbl
 * has found that label.
 */
#include "ui/active/YunRecordCell.h"

#include "component/K3Label.h"
#include "starling/utils/K3Filter.h"

namespace ui::active {

YunRecordCell::YunRecordCell(const std::shared_ptr<component::K3Component>& tpl) {
    if (tpl) clone(tpl);
}

void YunRecordCell::setComTbl(const ComTbl& tbl) {
    m_cLabel = getLabel(tbl.label);
    if (m_cLabel) m_cLabel->setNativeFilter(starling::utils::K3Filter::nameNativeFilterArr());
}

void YunRecordCell::setContent(const std::string& str) {
    if (m_cLabel) m_cLabel->setHtmlText(str);
}

}  // namespace ui::active
