// The levelling-rewards window. Only its opening is here so far (the server's opendialog and the
// dialog registry reach it); its layout and content join with its feature.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::active {

class yunexplvlDialog : public component::SingletonDialog<yunexplvlDialog> {
public:
    yunexplvlDialog() : SingletonDialog("yunexplvlDialog") {}
};

}  // namespace ui::active
