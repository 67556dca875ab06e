/*
 * Splits an icon entry into the record's fields; the field count is checked in full before the
 * first assignment, so a refused entry changes nothing.
 */
#include "ui/IconVO.h"

#include "rt/Convert.h"
#include "rt/Text.h"

namespace ui {

bool IconVO::setvalues(std::string_view entryText) {
    // Four fields split on "=", read in place: the open lists read many entries at once.
    const rt::WellFormedUtf8 wellFormed(entryText);
    const std::string_view text = wellFormed.view();
    std::string_view parts[4];
    size_t at = 0;
    for (int i = 0; i < 3; ++i) {
        const size_t end = text.find('=', at);
        if (end == std::string_view::npos) return false;
        parts[i] = text.substr(at, end - at);
        at = end + 1;
    }
    parts[3] = text.substr(at);
    // A fourth "=" refuses the entry: "5=2=bag=run*1" reads as 5, 2, "bag" and "run`1", while
    // "5=2=bag=a=b" gives false.
    if (parts[3].find('=') != std::string_view::npos) return false;
    id = rt::toInt32(rt::stringToNumber(parts[0]));
    index = rt::toInt32(rt::stringToNumber(parts[1]));
    pic = parts[2];
    lua = rt::replaceAll(parts[3], "*", "`");
    entry = entryText;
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
