/*
 * Maps a client property number to a server id and looks that id up in the stored text, sharing
 * the strengthening code's rules for ranged kinds and parsing.
 */
#include "ui/strengthensystem/strengthenproperty.h"

#include "ui/strengthenMsg/strengthenItemStruct.h"

namespace ui::strengthensystem {

namespace {

// Client numbers 6 to 22.
constexpr int kSingleIds[] = {17, 1, 2, 13, 14, 22, 23, 24, 25, 26, 27, 28, 15, 16, 19, 20, 21};

}  // namespace

int strengthenproperty::clienttolua(int number, std::string_view kind) {
    if (number >= 1 && number <= 5) return strengthenMsg::strengthenItemStruct::clienttolua(number, kind);
    // The table starts at number 6, so number 9 reads index 3 and gives 13.
    if (number >= 6 && number <= 22) return kSingleIds[number - 6];
    return 0;
}

int strengthenproperty::arrtoValue(int number, std::string_view kind) const {
    return strengthenMsg::strengthenItemStruct::propertyValue(prop, clienttolua(number, kind));
}

}  // namespace ui::strengthensystem
