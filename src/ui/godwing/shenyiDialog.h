// The wings window. Only its opening is here so far, from its layout "shenyiDialog" (the server's
// opendialog and the dialog registry reach it); its content joins with its feature.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::godwing {

class shenyiDialog : public component::SingletonDialog<shenyiDialog> {
public:
    shenyiDialog() : SingletonDialog("shenyiDialog", kFromLayout) {}
};

}  // namespace ui::godwing
