// The battle team's join requests, which the master opens from the battle hall. Only its opening
// is here so far; the requests and their answers join with its feature.
#pragma once

#include <string>
#include <vector>

#include "component/SingletonDialog.h"

namespace ui::sbk {

class KfyzApplyListDialog : public component::SingletonDialog<KfyzApplyListDialog> {
public:
    KfyzApplyListDialog() : SingletonDialog("KfyzApplyListDialog") {}
    void onClose() override {
        m_calls.push_back("onClose");
        Close();
    }
    // What was asked of the window, oldest first.
    std::vector<std::string> m_calls;
};

}  // namespace ui::sbk
