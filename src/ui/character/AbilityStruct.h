// One attribute line of the character panel: its name, the stored value and the divisor the
// value is shown with (0: none), and its place on the panel.
#pragma once

#include <string>

#include "rt/Object.h"

namespace ui::character {

class AbilityStruct : public rt::Object {
public:
    AbilityStruct(std::string name, int value, int percentum = 0, int index = 0)
        : PropName(std::move(name)), nValue(value), sPercentum(percentum), nIndex(index) {}

    void setPropValue(int n, int percentum = 0) {
        nValue = n;
        sPercentum = percentum;
    }
    // The value divided by the divisor in the shortest decimal text (9500 over 10000: "0.95"),
    // or the value itself without a divisor.
    std::string getPropValue() const;

    std::string PropName;
    int nValue = 0;
    int sPercentum = 0;
    int nIndex = 0;
};

}  // namespace ui::character
