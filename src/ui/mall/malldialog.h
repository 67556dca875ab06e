// The shop window. Only its opening is here so far (the server's opendialog and the
// dialog registry reach it); its layout and content join with its feature.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::mall {

class malldialog : public component::SingletonDialog<malldialog> {
public:
    malldialog() : SingletonDialog("malldialog") {}
};

}  // namespace ui::mall
