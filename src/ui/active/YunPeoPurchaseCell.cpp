/*
 * Runs one purchase tier from template to claim tap. The constructor clones the template and adds
 * an unfilled item cell, setComTbl finds the label and button, setInfo splits the tier text into
 * them, and setState sets the button's look. setComTbl has to come before the other two, since
 * they skip parts that have not been looked up. A tap goes through onGet to the stored handler.
 */
#include "ui/active/YunPeoPurchaseCell.h"

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/LabelFit.h"
#include "rt/Convert.h"
#include "starling/text/TextField.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "ui/active/YunAwardCells.h"
#include "ui/item/itembox.h"

namespace ui::active {

namespace {

std::string text(const char* section, int n) {
    const auto t = starling::utils::BdfManager::getGlobalString(section, n);
    return t ? *t : std::string();
}

}  // namespace

YunPeoPurchaseCell::YunPeoPurchaseCell(const std::shared_ptr<component::K3Component>& tpl) {
    if (tpl) clone(tpl);
    m_cItem = YunAwardCells::make("");
    m_cItem->setPosition(0, 0);
    addChild(m_cItem);
    setVisible(false);
}

void YunPeoPurchaseCell::setComTbl(const ComTbl& tbl, const rt::Function& handler) {
    m_cDesLabel = getLabel(tbl.des);
    if (m_cDesLabel) {
        m_cDesLabel->setNativeFilter(starling::utils::K3Filter::nameNativeFilterArr());
        m_cDesLabel->m_TextField()->format().setLeading(kDesLeading);
    }
    m_cGetBtn = getButton(tbl.btn);
    if (m_cGetBtn) {
        m_cGetBtn->addActionListener(rt::fn(this, &YunPeoPurchaseCell::onGet), 0);
        component::centreIn(*m_cGetBtn, width());
    }
    m_fGetHandler = handler;
    // Only the address is kept and setState reads the images through it, so the table must outlive
    // the cell.
    m_tbl = &tbl;
}

void YunPeoPurchaseCell::setInfo(const std::string& info) {
    if (info.empty()) return;
    // The description is the rest after the second "-": a "-" of its own stays in it.
    const size_t first = info.find('-');
    // For "2-1001=5=1-Buy 3-4" the dashes are at 1 and 10: the index is 2, the item "1001=5=1" and
    // the description "Buy 3-4". With no dash the whole text is read as the index, and item and
    // description are empty.
    const size_t second = first == std::string::npos ? std::string::npos : info.find('-', first + 1);
    m_iIndex = rt::parseIntLenient(info.substr(0, first));
    const std::string item =
        first == std::string::npos ? std::string() : info.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    if (m_cItem) YunAwardCells::setItem(*m_cItem, item);
    if (m_cDesLabel) m_cDesLabel->setHtmlText(second == std::string::npos ? std::string() : info.substr(second + 1));
}

void YunPeoPurchaseCell::setState(int state) {
    if (!m_tbl || !m_cGetBtn) return;
    // Not yet and claimed share the inactive image; only the caption set below tells them apart.
    YunAwardCells::showButton(m_cGetBtn, state == STATE_CAN, m_tbl->can, m_tbl->cant);
    m_cGetBtn->setText(text("btnText", state == STATE_GOT ? 1 : 12));
}

void YunPeoPurchaseCell::onGet(rt::Event&) {
    if (m_fGetHandler) m_fGetHandler(rt::Value(sharedAs<YunPeoPurchaseCell>()));
}

void YunPeoPurchaseCell::dispose() {
    if (isDisposed()) return;
    if (m_cItem) {
        m_cItem->dispose();
        m_cItem = nullptr;
    }
    // The handler is released here, and onGet tests it before calling.
    m_fGetHandler = rt::Function();
    K3Panel::dispose();
}

}  // namespace ui::active
