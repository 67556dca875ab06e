// The body training window. Only its opening from the main screen is here so far; its layout and content
// join with its feature.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::PracticeBody {

class PracticeBodyDialog : public component::SingletonDialog<PracticeBodyDialog> {
public:
    PracticeBodyDialog() : SingletonDialog("PracticeBodyDialog") {}
};

}  // namespace ui::PracticeBody
