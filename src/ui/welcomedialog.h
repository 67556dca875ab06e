// The welcome window of a new player. Only its opening is here so far (the server's opendialog and the
// dialog registry reach it); its layout and content join with its feature.
#pragma once

#include "component/SingletonDialog.h"

namespace ui {

class welcomedialog : public component::SingletonDialog<welcomedialog> {
public:
    welcomedialog() : SingletonDialog("welcomedialog") {}
};

}  // namespace ui
