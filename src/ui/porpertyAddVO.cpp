/*
 * Fills the ranges from text and copies one record's values into another.
 */
#include "ui/porpertyAddVO.h"

#include "rt/Convert.h"

namespace ui {

// Exactly one dash is accepted: "5-12" stores 5 and 12, while "7" and "-3-5" return before either
// value is written.
void porpertyAddVO::setRange(std::string_view text, int& min, int& max) {
    const size_t dash = text.find('-');
    if (dash == std::string_view::npos || text.find('-', dash + 1) != std::string_view::npos) return;
    min = rt::toInt32(rt::stringToNumber(text.substr(0, dash)));
    max = rt::toInt32(rt::stringToNumber(text.substr(dash + 1)));
}

// A field added to the class needs its own line here.
void porpertyAddVO::clone(const porpertyAddVO& other) {
    _mindc = other._mindc;
    _maxdc = other._maxdc;
    _minmc = other._minmc;
    _maxmc = other._maxmc;
    _minsc = other._minsc;
    _maxsc = other._maxsc;
    _minac = other._minac;
    _maxac = other._maxac;
    _minmac = other._minmac;
    _maxmac = other._maxmac;
    _juk = other._juk;
    _hit = other._hit;
    _blood = other._blood;
}

}  // namespace ui
