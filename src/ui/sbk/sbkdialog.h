// The castle siege window. Only its opening is here so far (the server's opendialog and the
// dialog registry reach it); its layout and content join with its feature.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::sbk {

class sbkdialog : public component::SingletonDialog<sbkdialog> {
public:
    sbkdialog() : SingletonDialog("sbkdialog") {}
};

}  // namespace ui::sbk
