// One row of the rankings: the rank as a badge (one medal for ranks 1 to 3, digit images from
// rank 4 on), the player's name without its server tag, job, the ranking's own value (or the
// divine-equipment icons of ranking 23) and guild. A touch on a filled row offers the equipment
// view beside it and highlights the row; every row hears the selection and the others lose
// their highlight.
#pragma once

#include <memory>
#include <string>

#include "component/K3Panel.h"
#include "rt/Event.h"
#include "starling/events/EventDispatcher.h"
#include "ui/top/StructDef/stTopInfo.h"

namespace component {
class K3Label;
}

namespace ui::rank {

class RankCenterLstCell : public component::K3Panel {
public:
    static constexpr const char* UIEVENTRANKCENTERCELLSELECT = "UIEVENTRANKCENTERCELLSELECT";
    // The selection event of every row: its data is the selected row's full name.
    static const std::shared_ptr<starling::events::EventDispatcher>& eventDispatherProxy();

    // A row made from the template panel.
    explicit RankCenterLstCell(const std::shared_ptr<component::K3Component>& tpl);

    void setinfo(const std::shared_ptr<top::StructDef::stTopInfo>& record, int type);
    void resetInfo();
    void setNumPic(int rank);
    // The name without its server tags ("[12区]").
    static std::string getRealName(const std::string& name);
    void dispose() override;
    void onTriggered(rt::Event& e);
    void onfreshselect(rt::Event& e);

    int m_iRank = 0;
    std::string m_sname;
    std::shared_ptr<component::K3Panel> picNum;
    std::shared_ptr<component::K3Label> nameLab;
    std::shared_ptr<component::K3Label> gkLab;
    std::shared_ptr<component::K3Label> chLab;
    std::shared_ptr<component::K3Label> guildLab;
    std::shared_ptr<component::K3Panel> shenIcon1;
    std::shared_ptr<component::K3Panel> shenIcon2;
    std::shared_ptr<component::K3Label> god_iconlab;
    std::shared_ptr<component::K3Panel> highlight;

private:
    void build();
};

}  // namespace ui::rank
