/*
 * Gives award rows their state display, item cells and claim tap. The constructor copies the
 * template; a derived row then calls takeParts with its control ids before it uses showState or
 * showAwards, which pass over controls that were not found. A tap goes through onGet to
 * m_fGetHandler.
 */
#include "ui/active/YunActAwardRow.h"

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "starling/utils/K3Filter.h"
#include "ui/active/YunAwardCells.h"
#include "ui/item/itembox.h"

namespace ui::active {

YunActAwardRow::YunActAwardRow(const std::shared_ptr<component::K3Component>& tpl) {
    if (tpl) clone(tpl);
}

void YunActAwardRow::takeParts(int panel, int getBtn, int gotLabel, int cantLabel) {
    m_cAwardPanel = getPanel(panel);
    m_cGetBtn = getButton(getBtn);
    if (m_cGetBtn) {
        m_cGetBtn->setVisible(false);
        m_cGetBtn->addActionListener(rt::fn(this, &YunActAwardRow::onGet), 0);
    }
    m_cGotLabel = getLabel(gotLabel);
    m_cCantLabel = getLabel(cantLabel);
    for (const auto& l : {m_cGotLabel, m_cCantLabel})
        if (l) {
            l->setVisible(false);
            l->setNativeFilter(starling::utils::K3Filter::nameNativeFilterArr());
        }
}

void YunActAwardRow::showState(int state) {
    if (m_cGetBtn) m_cGetBtn->setVisible(state == STATE_CAN);
    if (m_cGotLabel) m_cGotLabel->setVisible(state == STATE_GOT);
    if (m_cCantLabel) m_cCantLabel->setVisible(state == STATE_CANT);
}

void YunActAwardRow::showAwards(const std::string& data, const std::vector<std::string>& fields, double pitch,
                                double scale) {
    // The row text alone decides: a new pitch or scale with the same text redraws nothing.
    // m_sShown starts empty, so an empty text on a new row counts as drawn.
    if (!m_cAwardPanel || data == m_sShown) return;
    m_cAwardPanel->removeChildren(0, -1, true);
    std::vector<std::shared_ptr<item::itembox>> items;
    YunAwardCells::fill(m_cAwardPanel, fields, 1, pitch, 0, items);
    for (const auto& i : items) i->setScale(scale);
    m_sShown = data;
}

void YunActAwardRow::onGet(rt::Event&) {
    // The handler receives the row as a shared pointer, which keeps it alive during the call.
    if (m_fGetHandler) m_fGetHandler(rt::Value(sharedAs<YunActAwardRow>()));
}

void YunActAwardRow::dispose() {
    if (isDisposed()) return;
    if (m_cAwardPanel) m_cAwardPanel->removeChildren(0, -1, true);
    m_sShown.clear();
    // Taps after this find no handler, and whatever the handler held is released.
    m_fGetHandler = rt::Function();
    K3Panel::dispose();
}

}  // namespace ui::active
