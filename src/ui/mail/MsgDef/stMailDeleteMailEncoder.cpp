#include "ui/mail/MsgDef/stMailDeleteMailEncoder.h"

#include <string>

namespace ui::mail::MsgDef {

stMailDeleteMailEncoder::stMailDeleteMailEncoder() {
    AddProperty("bodeleteAll", TYPE_BOOL);
    for (int i = 0; i < 10; ++i) {
        AddProperty("dwMailIDs" + std::to_string(i), TYPE_DWORD);
        setCmd(kId);
    }
}

}  // namespace ui::mail::MsgDef
