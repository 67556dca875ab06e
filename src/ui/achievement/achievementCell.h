// A category row of the achievements window: a copy of the template panel 32 with the caption on
// button 33 (also the selected state) and the red dot 92. Touching it hands the window its id
// and task list, asks the server for the category's tasks and makes it the only selected row;
// the rows keep their selection and red dots in step through events on their common parent.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "component/K3Panel.h"

namespace component {
class K3Button;
}

namespace ui::achievement {

class achievementCell : public component::K3Panel {
public:
    static constexpr int kButton = 33;
    static constexpr int kDot = 92;
    // Events on the rows' parent (none bubbles).
    static constexpr std::string_view ONFRESHSELECT = "UIEVENT_ONFRESHSELECT";
    static constexpr std::string_view COUNTNUMSHOW = "UIEVENT_COUNTNUMSHOW";
    static constexpr std::string_view COUNTNUMSHOWCLEAN = "UIEVENT_COUNTNUMSHOWCLEAN";

    achievementCell() = default;

    void clone(const std::shared_ptr<component::K3Component>& tpl) override;
    std::shared_ptr<component::K3Component> newInstance() const override { return std::make_shared<achievementCell>(); }

    // id: "<caption>-<category id>" (further parts unused); paramStr: the task list.
    void setInfo(const std::string& id, const std::string& paramStr);
    void addMsgListener();
    void handleCall();
    void valueselect();
    void disselect();
    void dispose() override;

    std::function<void(const std::string&, const std::string&)> handle;
    std::string param;
    std::string ach_id;

private:
    void onTouchhandle(rt::Event& e);
    void ontypeshow(rt::Event& e);
    void ontypeshowCLEAN(rt::Event& e);
    void onfreshbtnselect(rt::Event& e);
    void select(bool on);
    std::shared_ptr<component::K3Button> button_;
    // The parent the listeners were put on.
    std::weak_ptr<rt::Object> listenedOn_;
};

}  // namespace ui::achievement
