// The festival events window. Only its opening is here so far (the server's opendialog and the
// dialog registry reach it); its layout and content join with its feature.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::active {

class YunFestivalDialog : public component::SingletonDialog<YunFestivalDialog> {
public:
    YunFestivalDialog() : SingletonDialog("YunFestivalDialog") {}
};

}  // namespace ui::active
