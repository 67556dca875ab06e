// The first top-up rewards window. Only its opening is here so far (the server's opendialog and the
// dialog registry reach it); its layout and content join with its feature.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::topup {

class FirstTopUpDialog : public component::SingletonDialog<FirstTopUpDialog> {
public:
    FirstTopUpDialog() : SingletonDialog("FirstTopUpDialog") {}
};

}  // namespace ui::topup
