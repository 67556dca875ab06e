/*
 * Turns a stored attribute value into display text, dividing it only when a divisor is set.
 */
#include "ui/character/AbilityStruct.h"

#include "rt/Convert.h"

namespace ui::character {

std::string AbilityStruct::getPropValue() const {
    if (sPercentum == 0) return rt::numberToString(nValue);
    return rt::numberToString(static_cast<double>(nValue) / sPercentum);
}

}  // namespace ui::character
