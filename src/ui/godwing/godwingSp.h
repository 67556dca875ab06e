// The special wings window. Only its opening is here so far (the server's opendialog and the
// dialog registry reach it); its layout and content join with its feature.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::godwing {

class godwingSp : public component::SingletonDialog<godwingSp> {
public:
    godwingSp() : SingletonDialog("godwingSp") {}
};

}  // namespace ui::godwing
