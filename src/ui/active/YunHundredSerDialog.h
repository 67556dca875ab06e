// The hundred-servers events window. Only its opening is here so far (the server's opendialog and the
// dialog registry reach it); its layout and content join with its feature.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::active {

class YunHundredSerDialog : public component::SingletonDialog<YunHundredSerDialog> {
public:
    YunHundredSerDialog() : SingletonDialog("YunHundredSerDialog") {}
};

}  // namespace ui::active
