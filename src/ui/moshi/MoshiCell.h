// A row of the demon ornament window's category list: a copy of the row template whose button 7
// shows the category's name. The rows work as a group of radio buttons over one dispatcher
// shared by all of them: choosing a row (a touch ended on its button, or the window's first
// choice) tells every row, the others deselect, and the chosen one selects its button, asks
// the window for the category's recipes and shows the recipe grid. A disposed row no longer
// listens.
#pragma once

#include <memory>
#include <string>

#include "component/K3Panel.h"
#include "rt/Event.h"
#include "starling/events/EventDispatcher.h"

namespace component {
class K3Button;
}

namespace ui::moshi {

class MoshiCell : public component::K3Panel {
public:
    static constexpr std::string_view kFreshSelected = "UIEVENT#FRESHSELECTED";
    // The one dispatcher of every row.
    static inline const std::shared_ptr<starling::events::EventDispatcher> eventDispatherProxy =
        std::make_shared<starling::events::EventDispatcher>();

    explicit MoshiCell(const std::shared_ptr<component::K3Component>& tpl = nullptr);

    void setinfo(const std::string& name);
    void onTouched(rt::Event& e);
    void valueselect();
    void onfreshselected(rt::Event& e);
    void disselect();
    void dispose() override;
    std::shared_ptr<component::K3Component> newInstance() const override;

    std::shared_ptr<component::K3Button> btn;
    // The category name.
    std::string index = "-1";
    std::string Name;
};

}  // namespace ui::moshi
