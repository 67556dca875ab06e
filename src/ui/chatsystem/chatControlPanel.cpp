#include "ui/chatsystem/chatControlPanel.h"

namespace ui::chatsystem {

void chatControlPanel::setword(const std::string& text) {
    m_strWord = text;
    if (!m_label) {
        m_label = std::make_shared<component::K3Label>();
        m_label->setHVAlign("left");
        m_label->setFontsize(14);
        m_label->setTextColor(0xfff0c0);
        m_label->setTouchable(false);
        addChild(m_label);
    }
    m_label->setWidth(width() > 0 ? width() : 360);
    m_label->setHeight(height() > 0 ? height() : 24);
    m_label->setHtmlText(text);
}

}  // namespace ui::chatsystem
