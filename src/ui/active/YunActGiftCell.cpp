/*
 * Fills a gift row: setComTbl finds its parts in the template, then setInfo stores index, handler
 * and format and passes the text to showInfo, which draws it.
 */
#include "ui/active/YunActGiftCell.h"

#include <vector>

#include "component/K3Label.h"
#include "rt/Text.h"
#include "starling/utils/K3Filter.h"
#include "starling/utils/sprintf.h"

namespace ui::active {

void YunActGiftCell::setComTbl(const ComTbl& tbl) {
    m_cLabel = getLabel(tbl.label);
    if (m_cLabel) {
        m_cLabel->setHVAlign("left");
        m_cLabel->setAutoSize("horizontal");
        m_cLabel->setNativeFilter(starling::utils::K3Filter::nameNativeFilterArr());
    }
    takeParts(tbl.panel, tbl.getBtn, tbl.gotLabel, tbl.cantLabel);
}

void YunActGiftCell::setInfo(const std::string& data, int index, const rt::Function& handler,
                             const std::string& format) {
    m_iIndex = index;
    m_fGetHandler = handler;
    // Must be set before showInfo, which builds the label from it.
    m_sFormat = format;
    showInfo(data);
}

void YunActGiftCell::showInfo(const std::string& data) {
    const std::vector<std::string> fields = rt::split(data, "-");
    showAwards(data, fields, kItemPitch, kItemScale);
    // With the format "%s", "100-5=2=1" puts 100 in the label; a text without fields gives an
    // empty value.
    if (m_cLabel) m_cLabel->setText(starling::utils::sprintf(m_sFormat, fields.empty() ? std::string() : fields[0]));
}

}  // namespace ui::active
