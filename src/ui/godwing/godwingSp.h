// The special wings window. Only its opening is here so far, from its layout "godwingSp" (the server's
// opendialog and the dialog registry reach it); its content joins with its feature.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::godwing {

class godwingSp : public component::SingletonDialog<godwingSp> {
public:
    godwingSp() : SingletonDialog("godwingSp", kFromLayout) {}
};

}  // namespace ui::godwing
