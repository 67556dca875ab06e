// The offline auto-play window. Only its opening is here so far (the server's opendialog and the
// dialog registry reach it); its layout and content join with its feature.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::offline {

class offlinedialog : public component::SingletonDialog<offlinedialog> {
public:
    offlinedialog() : SingletonDialog("offlinedialog") {}
};

}  // namespace ui::offline
