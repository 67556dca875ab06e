// One member card of the team window, a copy of the window's card template (panel 64): the
// member's name without its server tag (label 68), job (65), level (66), job icon (67), on the
// captain's card the captain mark (89 with label 153) and the team size (154), and the selection
// frame (164, behind the other parts). A tap on another member's card calls `handle` with the
// card; the player's own card takes no tap.
#pragma once

#include <memory>
#include <string>

#include "component/K3Panel.h"
#include "rt/Event.h"
#include "rt/Function.h"

namespace component {
class K3Label;
}

namespace ui::team {

class singlePlayerCard : public component::K3Panel {
public:
    // What a card shows: one member of the player's team.
    struct Data {
        std::string szname;  // as received, with the server tag
        int job = 0;
        uint32_t lvl = 0;
        uint32_t onlyid = 0;
        int sex = 0;
        bool isMaster = false;
        std::shared_ptr<rt::ByteArray> bysId;  // the 8 id bytes
        std::string count;                     // the member count followed by "/15"
    };

    singlePlayerCard() = default;
    // A card copied from the template, its parts found (a missing part is a layout error).
    static std::shared_ptr<singlePlayerCard> make(const std::shared_ptr<component::K3Component>& tpl);
    void clone(const std::shared_ptr<component::K3Component>& tpl) override;
    std::shared_ptr<component::K3Component> newInstance() const override {
        return std::make_shared<singlePlayerCard>();
    }

    void setInfo(const Data& data);
    // The panel's picture: "teamicon_" followed by sex + (job - 1) * 2.
    static void setIcon(const std::shared_ptr<component::K3Component>& panel, int job, int sex);
    void setSelected(bool flag);
    bool selected() const;
    static std::string getRealName(const std::string& name);
    // The job's name: "system" 3 for job 2, 4 for job 3, else 2.
    static std::string jobText(int job);
    void ontouch(rt::Event& e);
    void dispose() override;

    // Called with the card when another member's card is tapped.
    rt::Function handle;
    Data dat;

private:
    std::shared_ptr<component::K3Label> label(int id) const;
};

}  // namespace ui::team
