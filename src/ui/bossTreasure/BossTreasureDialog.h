// The boss treasure window. Only its opening from the main screen is here so far; its layout and content
// join with its feature.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::bossTreasure {

class BossTreasureDialog : public component::SingletonDialog<BossTreasureDialog> {
public:
    BossTreasureDialog() : SingletonDialog("BossTreasureDialog") {}
};

}  // namespace ui::bossTreasure
