// The membership privileges window. Only its opening is here so far (the server's opendialog and the
// dialog registry reach it); its layout and content join with its feature.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::QQvip {

class qqVipDialog : public component::SingletonDialog<qqVipDialog> {
public:
    qqVipDialog() : SingletonDialog("qqVipDialog") {}
};

}  // namespace ui::QQvip
