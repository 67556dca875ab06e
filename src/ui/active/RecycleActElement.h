// One row of the activity window's recycle page, a copy of the row template (panel 111 of the
// layout "activeDialog"): the head picture (panel 115, at 0.8 scale), the name picture (112),
// the row's own background, the description (label 113, table text) and the enter button
// (114), enabled from the row's level on: the character level with limitType "1" (or none),
// the rebirth level with "2", never with any other type.
//
// Entering leads to the NPC or the map point of the row's npclocal ("<map>#<npc>#<x>#<y>"); a
// location not of four fields does nothing and leaves the window open.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "component/K3Panel.h"
#include "rt/Event.h"
#include "rt/Value.h"

namespace component {
class K3Button;
class K3Label;
}  // namespace component

namespace ui::active {

class RecycleActElement : public component::K3Panel {
public:
    static constexpr uint32_t COLOR_CAN = 0xFFFFCC;
    static constexpr uint32_t COLOR_CANT = 0x999999;
    // Controls of the row template.
    static constexpr int kHead = 115, kName = 112, kDes = 113, kEnter = 114;

    // A row copied from the template; a control missing from it, or of another kind, is an error
    // naming the layout, the id and the kind.
    static std::shared_ptr<RecycleActElement> make(const std::shared_ptr<component::K3Component>& panel);
    std::shared_ptr<component::K3Component> newInstance() const override { return std::make_shared<RecycleActElement>(); }

    // The recycle table row; a value that is not a row changes nothing.
    void setInfo(const rt::Value& tbl);
    void setPanelBg(const std::shared_ptr<component::K3Component>& panel, const char* tblKey);
    void showState();
    bool enabled() const { return enabled_; }
    void onEnter(rt::Event& e);
    void dispose() override;

    std::shared_ptr<component::K3Panel> m_cHead;
    std::shared_ptr<component::K3Panel> m_cName;
    std::shared_ptr<component::K3Label> m_cDesLabel;
    std::shared_ptr<component::K3Button> m_cEnterBtn;
    rt::Value m_oClientTbl;

private:
    void build(const std::shared_ptr<component::K3Component>& panel);
    bool enabled_ = false;
};

}  // namespace ui::active
