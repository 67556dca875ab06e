// The hero summoning window. Only its opening is here so far (the server's opendialog and the
// dialog registry reach it); its layout and content join with its feature.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::herosummon {

class herosummondialog : public component::SingletonDialog<herosummondialog> {
public:
    herosummondialog() : SingletonDialog("herosummondialog") {}
};

}  // namespace ui::herosummon
