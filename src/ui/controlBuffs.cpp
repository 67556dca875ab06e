// The HUD's buff list and the gain text of a picked-up item.
#include <algorithm>

#include "ui/control.h"

namespace ui {

namespace {

std::vector<control::HudBuff>::iterator listed(std::vector<control::HudBuff>& list, int id) {
    return std::find_if(list.begin(), list.end(), [id](const control::HudBuff& b) { return b.id == id; });
}

}  // namespace

void control::addBuff(int id, double time, int value) {
    if (auto it = listed(m_buffList, id); it != m_buffList.end()) {
        it->time = time;
        it->value = value;
        return;
    }
    m_buffList.push_back({id, time, value});
}

void control::removeBuff(int id) {
    if (auto it = listed(m_buffList, id); it != m_buffList.end()) m_buffList.erase(it);
}

void control::refreshBuff(int id, double time, int value) {
    if (auto it = listed(m_buffList, id); it != m_buffList.end()) {
        it->time = time;
        it->value = value;
    }
}

void control::setGoldandExpTip(const std::string& text) {
    m_strGoldandExpTip = text;
    ++m_nGoldandExpTips;
}

}  // namespace ui
