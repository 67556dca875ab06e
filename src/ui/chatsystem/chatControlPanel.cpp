#include "ui/chatsystem/chatControlPanel.h"

#include "rt/Error.h"
#include "starling/text/TextField.h"

namespace ui::chatsystem {

void chatControlPanel::clone(const std::shared_ptr<component::K3Component>& tpl) {
    K3Panel::clone(tpl);
    m_cLabel = getLabel(kLabel);
    if (!m_cLabel) rt::throwNullReference();
    m_cLabel->setWordWrap(true);
    m_cLabel->setHVAlign("topleft");
    m_cLabel->setFontsize(19);
    m_cLabel->setAutoSize("vertical");
    setHight(m_nOneline);
}

void chatControlPanel::setHight(int h) {
    m_cLabel->setHeight(h);
    setHeight(h);
}

void chatControlPanel::setword(const std::string& html) {
    m_strWord = html;
    setVisible(!html.empty());
    m_cLabel->setHtmlText(html);
    // The text's height with the field's 2-unit gutters in design units: the native gutters grow
    // as the display scales down, which would make one line count as two.
    const auto& field = m_cLabel->m_TextField();
    const int h = field ? static_cast<int>(field->textHeight() + 4) : 0;
    setHight(h <= 28 ? m_nOneline : h > 75 ? m_nThreeline : m_nTwoline);
}

}  // namespace ui::chatsystem
