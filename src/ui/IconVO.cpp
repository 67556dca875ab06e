#include "ui/IconVO.h"

#include "rt/Convert.h"
#include "rt/Text.h"

namespace ui {

bool IconVO::setvalues(std::string_view text) {
    const auto parts = rt::split(text, "=");
    if (parts.size() != 4) return false;
    id = rt::toInt32(rt::stringToNumber(parts[0]));
    index = rt::toInt32(rt::stringToNumber(parts[1]));
    pic = parts[2];
    lua = rt::replaceAll(parts[3], "*", "`");
    entry = text;
    return true;
}

void IconVO::dispose() {
    id = 0;
    index = 0;
    pic.clear();
    lua.clear();
    entry.clear();
}

}  // namespace ui
