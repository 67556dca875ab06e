// A row of the main screen's chat strip, made as a copy of the strip's template panel: its label
// 414 shows the line's rich text, wrapped, and the row is 28, 52 or 76 high for one, two or three
// and more lines of text. An empty line hides the row. The row also keeps the item id of the
// line's first link.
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
    // Takes the label of the template's copy.
    void clone(const std::shared_ptr<component::K3Component>& tpl) override;

    static constexpr int kLabel = 414;
    static constexpr int m_nOneline = 28;
    static constexpr int m_nTwoline = 52;
    static constexpr int m_nThreeline = 76;

    // Gives the label and the row the height h.
    void setHight(int h);
    void setItemID(int id) { m_nItemID = id; }
    // Shows the line and sizes the row by its text.
    void setword(const std::string& html);

    const std::string& word() const { return m_strWord; }
    int itemID() const { return m_nItemID; }
    std::shared_ptr<component::K3Label> m_cLabel;

private:
    std::string m_strWord;
    int m_nItemID = 0;
};

}  // namespace ui::chatsystem
