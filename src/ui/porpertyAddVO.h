// A record of attribute ranges (DC, MC, SC, AC, MAC) and three single values, all 0 at first,
// that the attribute texts of several windows fill as they build their lines.
#pragma once

#include <string_view>

#include "rt/Object.h"

namespace ui {

class porpertyAddVO : public rt::Object {
public:
    int mindc() const { return _mindc; }
    void set_mindc(int v) { _mindc = v; }
    int maxdc() const { return _maxdc; }
    void set_maxdc(int v) { _maxdc = v; }
    int minmc() const { return _minmc; }
    void set_minmc(int v) { _minmc = v; }
    int maxmc() const { return _maxmc; }
    void set_maxmc(int v) { _maxmc = v; }
    int minsc() const { return _minsc; }
    void set_minsc(int v) { _minsc = v; }
    int maxsc() const { return _maxsc; }
    void set_maxsc(int v) { _maxsc = v; }
    int minac() const { return _minac; }
    void set_minac(int v) { _minac = v; }
    int maxac() const { return _maxac; }
    void set_maxac(int v) { _maxac = v; }
    int minmac() const { return _minmac; }
    void set_minmac(int v) { _minmac = v; }
    int maxmac() const { return _maxmac; }
    void set_maxmac(int v) { _maxmac = v; }
    int hit() const { return _hit; }
    void set_hit(int v) { _hit = v; }
    int juk() const { return _juk; }
    void set_juk(int v) { _juk = v; }
    int blood() const { return _blood; }
    void set_blood(int v) { _blood = v; }

    // "min-max" into the pair; any text that is not exactly two parts at "-" changes nothing.
    void setStringDc(std::string_view text) { setRange(text, _mindc, _maxdc); }
    void setStringMc(std::string_view text) { setRange(text, _minmc, _maxmc); }
    void setStringSc(std::string_view text) { setRange(text, _minsc, _maxsc); }
    void setStringAc(std::string_view text) { setRange(text, _minac, _maxac); }
    void setStringMac(std::string_view text) { setRange(text, _minmac, _maxmac); }

    // Takes all 13 values of other.
    void clone(const porpertyAddVO& other);

private:
    static void setRange(std::string_view text, int& min, int& max);

    int _mindc = 0, _maxdc = 0, _minmc = 0, _maxmc = 0, _minsc = 0, _maxsc = 0;
    int _minac = 0, _maxac = 0, _minmac = 0, _maxmac = 0;
    int _hit = 0, _juk = 0, _blood = 0;
};

}  // namespace ui
