// The castle lord's worship window. Only its opening is here so far (the activity NPC's button
// shows it behind the cover); its layout and content join with the castle siege's windows.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::sbk {

class sbkmobaiexp : public component::SingletonDialog<sbkmobaiexp> {
public:
    sbkmobaiexp() : SingletonDialog("sbkmobaiexp") {}
};

}  // namespace ui::sbk
