// The equipment refining window. Only its opening from the main screen is here so far; its layout and content
// join with its feature.
#pragma once

#include "component/SingletonDialog.h"

namespace ui {

class XilianDialog : public component::SingletonDialog<XilianDialog> {
public:
    XilianDialog() : SingletonDialog("XilianDialog") {}
};

}  // namespace ui
