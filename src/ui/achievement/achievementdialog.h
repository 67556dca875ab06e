// The achievements window. Only its opening from the main screen is here so far; its layout and content
// join with its feature.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::achievement {

class achievementdialog : public component::SingletonDialog<achievementdialog> {
public:
    achievementdialog() : SingletonDialog("achievementdialog") {}
};

}  // namespace ui::achievement
