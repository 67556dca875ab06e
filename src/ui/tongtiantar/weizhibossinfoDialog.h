// The unknown-boss information window. Only its opening is here so far (the server's opendialog and the
// dialog registry reach it); its layout and content join with its feature.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::tongtiantar {

class weizhibossinfoDialog : public component::SingletonDialog<weizhibossinfoDialog> {
public:
    weizhibossinfoDialog() : SingletonDialog("weizhibossinfoDialog") {}
    // Whether the window shows itself beside the open activity panel (kept until it joins).
    bool isShow = true;
};

}  // namespace ui::tongtiantar
