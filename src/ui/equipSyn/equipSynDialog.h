// The equipment synthesis window. Only its opening is here so far (the server's opendialog and the
// dialog registry reach it); its layout and content join with its feature.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::equipSyn {

class equipSynDialog : public component::SingletonDialog<equipSynDialog> {
public:
    equipSynDialog() : SingletonDialog("equipSynDialog") {}
};

}  // namespace ui::equipSyn
