// The feature preview's table, the text ("comingsoon", 0): rows separated by "^", each
// "<mlvl>+<clvl>+<oc>+<des>" (missing or bad fields read 0): at player level mlvl the feature oc
// is shown as opening at level clvl. Read on the first look-up and kept; a later row of the same
// level replaces an earlier one.
#pragma once

#include <memory>

#include "rt/DynamicObject.h"

namespace ui::leveUpGift {

class comingsoonManager {
public:
    using Row = std::shared_ptr<rt::DynamicObject>;
    // The rows by "<mlvl>_tp"; none until the first look-up reads the table.
    static inline std::shared_ptr<rt::DynamicObject> _data;
    // The row of that level ("mlvl", "clvl", "oc", "des"), or none.
    static Row getLvData(int lvl);
};

}  // namespace ui::leveUpGift
