#include "ui/tipmsg/stagenoticelabel.h"

#include "rt/Log.h"

namespace ui::tipmsg {

const std::shared_ptr<stagenoticelabel>& stagenoticelabel::getMe() {
    static const auto label = std::make_shared<stagenoticelabel>();
    return label;
}

void stagenoticelabel::setValue(const std::string& text) {
    if (m_shown.size() >= kKept) m_shown.erase(m_shown.begin());
    m_shown.push_back(text);
    rt::trace("notice:", text);
}

}  // namespace ui::tipmsg
