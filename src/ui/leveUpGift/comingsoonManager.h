// The feature preview's table: for a level, which feature opens next at which level. Only the
// look-up the main screen's coming-soon panel uses is here so far; reading the table joins with
// the feature preview.
#pragma once

#include <memory>
#include <vector>

#include "rt/DynamicObject.h"

namespace ui::leveUpGift {

class comingsoonManager {
public:
    using Row = std::shared_ptr<rt::DynamicObject>;
    // The rows ("mlvl", "clvl", "oc", "des"), in table order.
    static inline std::vector<Row> rows;
    // The first row whose "mlvl" is the level, or none.
    static Row getLvData(int lvl) {
        for (const Row& r : rows)
            if (r && r->get("mlvl").toInt() == lvl) return r;
        return nullptr;
    }
};

}  // namespace ui::leveUpGift
