// The reward hall. Only its opening is here so far (the server's opendialog and the
// dialog registry reach it); its layout and content join with its feature.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::active {

class YunRewardHallDialog : public component::SingletonDialog<YunRewardHallDialog> {
public:
    YunRewardHallDialog() : SingletonDialog("YunRewardHallDialog") {}
};

}  // namespace ui::active
