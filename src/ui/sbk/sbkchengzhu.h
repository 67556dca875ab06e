// The castle lord window. Only its opening is here so far (the activity NPC's button shows and
// places it); its layout and content join with the castle siege's windows.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::sbk {

class sbkchengzhu : public component::SingletonDialog<sbkchengzhu> {
public:
    sbkchengzhu() : SingletonDialog("sbkchengzhu") {}
};

}  // namespace ui::sbk
