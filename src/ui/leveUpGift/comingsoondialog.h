// The feature preview window opened from the main screen's coming-soon icon. Only its existence
// and visibility are here so far; its content joins with the feature preview.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::leveUpGift {

class comingsoondialog : public component::SingletonDialog<comingsoondialog> {
public:
    comingsoondialog() : SingletonDialog("commingsoondialog") {}
};

}  // namespace ui::leveUpGift
