// The second treasure window. Only its opening is here so far (the server's opendialog and the
// dialog registry reach it); its layout and content join with its feature.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::treasure {

class treasure2dialog : public component::SingletonDialog<treasure2dialog> {
public:
    treasure2dialog() : SingletonDialog("treasure2dialog") {}
};

}  // namespace ui::treasure
