#include "ui/chatsystem/chatDialog.h"

namespace ui::chatsystem {

namespace {

std::vector<std::string>& lines() {
    static std::vector<std::string> l;
    return l;
}

}  // namespace

void chatDialog::SendChat(const std::string& text) {
    auto& l = lines();
    if (l.size() >= kKept) l.erase(l.begin());
    l.push_back(text);
}

const std::vector<std::string>& chatDialog::sentLines() { return lines(); }

}  // namespace ui::chatsystem
