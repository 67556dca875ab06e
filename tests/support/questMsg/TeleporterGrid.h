// The teleporter's destination button of that caption, or none.
#pragma once

#include <memory>
#include <string>

#include "component/K3Button.h"
#include "component/K3Panel.h"
#include "questMsg/transfermanDialog.h"

namespace questtest {

// Looks only at direct children of the button panel and returns the first whose text matches
// exactly; children that are not a K3Button are skipped, and no match gives null.
inline std::shared_ptr<component::K3Button> gridButton(const questMsg::transfermanDialog& t, const std::string& name) {
    for (int i = 0; i < t.m_cBtnGropPanel->numChildren(); ++i) {
        auto b = std::dynamic_pointer_cast<component::K3Button>(t.m_cBtnGropPanel->getChildAt(i));
        if (b && b->text() == name) return b;
    }
    return nullptr;
}

}  // namespace questtest
