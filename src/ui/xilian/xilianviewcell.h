// One line of a refined property view: a copy of the window's line template (panel 105) with
// its lock box (106), its rich-text label (107) and the up and down arrows (108, 109). The
// arrows sit just right of the label's text; the label moves right of the box when the line
// leaves room for it. A tap on the box tells the view through callback(line index, checked).
#pragma once

#include <memory>
#include <string>

#include "component/K3Panel.h"
#include "rt/Event.h"
#include "rt/Function.h"

namespace component {
class K3CheckBox;
class K3Label;
}  // namespace component

namespace ui::xilian {

class xilianviewcell : public component::K3Panel {
public:
    static constexpr int kCheck = 106, kLabel = 107, kUp = 108, kDown = 109;
    // The label's place without a box.
    static constexpr int kLabelX = 24;

    explicit xilianviewcell(const std::shared_ptr<component::K3Component>& tpl = nullptr);
    // A template of the four parts as the refining layout has them, for views made without the
    // window's layout (the fuzz target, the benchmark).
    static std::shared_ptr<component::K3Panel> plainTemplate();

    void setStr(const std::string& html);
    // 0 no arrow, 1 the down arrow, 2 the up arrow; any other value changes nothing.
    void setPimg(int arrow);
    void showCheck(bool show);
    void setCheck(bool checked);
    bool checked() const;
    bool checkShown() const;
    // Whether the box takes touches.
    void setTouchable(bool on);
    void setType(bool withBox);
    // 0 none, 1 down, 2 up.
    int arrow() const;
    // The text last given to setStr.
    const std::string& str() const { return str_; }
    void dispose() override;
    std::shared_ptr<component::K3Component> newInstance() const override;

    std::shared_ptr<component::K3CheckBox> check_m;
    std::shared_ptr<component::K3Label> lab_m;
    std::shared_ptr<component::K3Panel> k3p_u;
    std::shared_ptr<component::K3Panel> k3p_d;
    // The view's lock handler: (index, checked).
    rt::Function callback;
    int index = 0;

private:
    void onCheck(rt::Event& e);
    std::string str_;
};

}  // namespace ui::xilian
