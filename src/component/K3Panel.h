// The base of the game's sub-panels, list rows and cells: a component with finders of its own
// child controls by id, a tab index (-1 until a tab assigns one), and two fades on the stage
// timer service.
//
//   fadeoutvisible(b)  alpha steps of 0.1 every 100 ms towards 1 (b) or 0; the visibility is
//                      set to b only once the end is reached (11 changing ticks, then the 12th)
//   fadeInToOut(time)  shown at alpha 0, up to 1, then down to 0 and hidden, one step every
//                      time ms (24 ticks from alpha 0)
//
// The ticks bind the panel weakly, and dispose ends them.
#pragma once

#include <memory>

#include "component/K3Component.h"
#include "component/K3ListBox.h"
#include "component/K3TouchSheet.h"
#include "component/interfaces/IK3TabableComponent.h"

namespace starling::core {
class StageTimerData;
}

namespace component {

class K3Animation;
class K3Button;
class K3CheckBox;
class K3Edit;
class K3Label;
class K3ProgressBar;
class K3SliderBar;
class K3Tab;
class K3TabButton;

class K3Panel : public K3Component, public interfaces::IK3TabableComponent {
public:
    K3Panel();

    int tabidx() const override { return _tabidx; }
    void setTabidx(int value) override { _tabidx = value; }

    // The direct child control of that id when it is a T, else null.
    template <class T>
    std::shared_ptr<T> getTyped(int id) const {
        return std::dynamic_pointer_cast<T>(getComponent(id));
    }
    std::shared_ptr<K3CheckBox> getCheckbox(int id) const;
    // Also tab buttons.
    std::shared_ptr<K3Button> getButton(int id) const;
    std::shared_ptr<K3Tab> getTab(int id) const;
    std::shared_ptr<K3TabButton> getTabButton(int id) const;
    std::shared_ptr<K3Label> getLabel(int id) const;
    std::shared_ptr<K3Panel> getPanel(int id) const { return getTyped<K3Panel>(id); }
    // Also list boxes.
    std::shared_ptr<K3TouchSheet> getTouchSheet(int id) const { return getTyped<K3TouchSheet>(id); }
    std::shared_ptr<K3Animation> getAnimation(int id) const;
    std::shared_ptr<K3ProgressBar> getProgressbar(int id) const;
    std::shared_ptr<K3ListBox> getListBox(int id) const { return getTyped<K3ListBox>(id); }
    std::shared_ptr<K3SliderBar> getSliderBar(int id) const;
    std::shared_ptr<K3Edit> getEdit(int id) const;

    void fadeoutvisible(bool b);
    void fadeInToOut(int time = 50);

    void dispose() override;
    std::shared_ptr<K3Component> newInstance() const override { return std::make_shared<K3Panel>(); }

    // The direction of fadeoutvisible (true: in) and the phase of fadeInToOut (true: rising).
    bool isfade = false;
    bool ischange = false;

protected:
    int _tabidx = -1;

private:
    void fadeoutTick();
    void fadeinoutTick();
};

}  // namespace component
