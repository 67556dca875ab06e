// A row of the synthesis window's group list: a copy of the row template whose button 22 names
// the group. The rows act as radio buttons over one dispatcher shared by all of them: choosing a
// row (a touch ended on its button) returns the window to its product grid, shows the group's
// products, tells every row, and the others deselect. A disposed row no longer listens.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "component/K3Panel.h"
#include "mydb_gamecfg.h"
#include "rt/Event.h"
#include "starling/events/EventDispatcher.h"

namespace component {
class K3Button;
}

namespace ui::equipSyn {

class equipsyn1cell : public component::K3Panel {
public:
    static constexpr std::string_view kFreshSelected = "UIEVENT#FRESHSELECTED";
    static constexpr int kButton = 22;
    // The one dispatcher of every row.
    static inline const std::shared_ptr<starling::events::EventDispatcher> eventDispatherProxy =
        std::make_shared<starling::events::EventDispatcher>();

    explicit equipsyn1cell(const std::shared_ptr<component::K3Component>& tmp = nullptr);

    void setinfo(const mydb_gamecfg::Rows& lst, const std::string& value);
    void valueselect();
    void disselect();
    void onTouched(rt::Event& e);
    void onClick(rt::Event& e);
    void onfreshselected(rt::Event& e);
    void dispose() override;
    std::shared_ptr<component::K3Component> newInstance() const override;

    std::shared_ptr<component::K3Button> btn;
    mydb_gamecfg::Rows datalst;
    std::string index = "-1";
    std::string dess;
    std::string nametext;
    std::string ftype = "-1";

private:
    void choose(bool back);
};

}  // namespace ui::equipSyn
