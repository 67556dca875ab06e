#include "ui/tipmsg/stagenoticelabel.h"

#include "rt/Log.h"

namespace ui::tipmsg {

std::shared_ptr<stagenoticelabel> stagenoticelabel::getMe() {
    static std::shared_ptr<stagenoticelabel> instance;
    if (!instance) instance = std::make_shared<stagenoticelabel>();
    return instance;
}

void stagenoticelabel::setValue(const std::string& s) {
    m_text = s;
    if (m_shown.size() == kKept) m_shown.erase(m_shown.begin());
    m_shown.push_back(s);
    setVisible(true);
    rt::trace("notice:", s);
}

}  // namespace ui::tipmsg
