// The full-package gift panel. Only what the main screen's reply 51 calls is here so far: its
// visibility and the last log it was given; its content joins with the gift panel.
#pragma once

#include <string>

#include "component/SingletonDialog.h"

namespace ui::leveUpGift {

class downloadfullpackage : public component::SingletonDialog<downloadfullpackage> {
public:
    downloadfullpackage() : SingletonDialog("downloadfullpackage") {}
    void showlog(const std::string& text, const std::string& more) {
        m_strLog = text;
        m_strLogMore = more;
    }
    std::string m_strLog;
    std::string m_strLogMore;
};

}  // namespace ui::leveUpGift
