// A row of the main screen's chat strip, made as a copy of the strip's template panel: the
// line's rich text and the item id of its first link.
#pragma once

#include <memory>
#include <string>

#include "component/K3Label.h"
#include "component/K3Panel.h"

namespace ui::chatsystem {

class chatControlPanel : public component::K3Panel {
public:
    chatControlPanel() = default;
    std::shared_ptr<component::K3Component> newInstance() const override { return std::make_shared<chatControlPanel>(); }
    // Shows the line as rich text on one row of the template's width.
    void setword(const std::string& text);
    const std::string& word() const { return m_strWord; }
    void setItemID(int id) { m_nItemID = id; }
    int itemID() const { return m_nItemID; }

private:
    std::string m_strWord;
    int m_nItemID = 0;
    std::shared_ptr<component::K3Label> m_label;
};

}  // namespace ui::chatsystem
