// The wings window. Only its opening is here so far (the server's opendialog and the
// dialog registry reach it); its layout and content join with its feature.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::godwing {

class shenyiDialog : public component::SingletonDialog<shenyiDialog> {
public:
    shenyiDialog() : SingletonDialog("shenyiDialog") {}
};

}  // namespace ui::godwing
