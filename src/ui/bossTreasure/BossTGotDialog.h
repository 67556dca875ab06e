// The boss treasure's find (layout "bossTGot"): the item a dig gave (a selected cell in panel 3,
// its name and count in label 4, centred), the treasure boss's name in the title (label 7, the
// title picture 8 after it, the group 5 centred). It closes itself three whole seconds after
// it was filled, or on its close button 2.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "component/SingletonDialog.h"
#include "rt/Event.h"
#include "rt/Function.h"
#include "starling/utils/Countdown.h"

namespace ui::item {
class itembox;
}

namespace ui::bossTreasure {

class BossTGotDialog : public component::SingletonDialog<BossTGotDialog> {
public:
    static constexpr int CLOSE_TIME = 3;

    BossTGotDialog();

    void LoadokInit() override;
    // text: "<item>=<count>"; without both parts the window shows no item and stays open.
    void setGotInfo(const std::string& text);
    void onClose() override;
    void dispose() override;
    // The count-down runs.
    bool counting() const;

    std::shared_ptr<item::itembox> m_cItem;
    starling::utils::Countdown m_countDown;

private:
    void onCloseBtn(rt::Event& e);
    void onTick();
    void stopTick();
    rt::Function tick();
};

}  // namespace ui::bossTreasure
