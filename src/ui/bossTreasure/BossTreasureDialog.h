// The boss treasure window. Only its opening from the main screen is here so far; its layout and content
// join with its feature.
#pragma once

#include <string>
#include <vector>
#include "component/SingletonDialog.h"

namespace ui::bossTreasure {

class BossTreasureDialog : public component::SingletonDialog<BossTreasureDialog> {
public:
    BossTreasureDialog() : SingletonDialog("BossTreasureDialog") {}
    // The boss-treasure reply's fields (kept until the window shows them).
    static void setBossInfo(const std::vector<std::string>& fields) { m_bossInfo = fields; }
    static inline std::vector<std::string> m_bossInfo;
};

}  // namespace ui::bossTreasure
