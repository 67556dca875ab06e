// One row of an event window's exchange list: a recipe "<entry>-...-<entry>" of item entries
// "<id>=<count>=<binding>", all but the last the materials (91 apart in the material panel), the
// last the reward (alone in the reward panel), and an exchange button whose look and touchability
// follow the row's state (1 usable, anything else spent: the reverse of the rush purchase). A tap
// on an active button calls the window's exchange handler with the row.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "component/K3Panel.h"
#include "rt/Event.h"
#include "rt/Function.h"

namespace component {
class K3Button;
}

namespace ui::active {

class YunCollectionWordCell : public component::K3Panel {
public:
    static constexpr int STATE_CAN = 1;
    static constexpr int STATE_CANT = 0;
    static constexpr uint32_t COLOR_ENABLE = 0xffffcc;
    static constexpr uint32_t COLOR_UNENABLE = 0x999999;
    static constexpr double kItemPitch = 91;
    // Ids inside the row template and the button's images.
    struct ComTbl {
        int consume = 0;
        int awards = 0;
        int getBtn = 0;
        std::string can;
        std::string cant;
    };

    explicit YunCollectionWordCell(const std::shared_ptr<component::K3Component>& tpl);

    void setComTbl(const ComTbl& tbl);
    // The recipe text, the row number (from 1) and the exchange handler (may be empty).
    void setInfo(const std::string& data, int index, const rt::Function& handler);
    void showInfo(const std::string& data);
    void setState(int state);
    int getIndex() const { return m_iIndex; }
    void onGet(rt::Event& e);
    void clearItems();
    void dispose() override;

    int m_iIndex = -1;
    rt::Function m_fGetHandler;
    const ComTbl* m_tbl = nullptr;
    std::shared_ptr<component::K3Panel> m_cConsume;
    std::shared_ptr<component::K3Panel> m_cAwards;
    std::shared_ptr<component::K3Button> m_cGetBtn;
};

}  // namespace ui::active
