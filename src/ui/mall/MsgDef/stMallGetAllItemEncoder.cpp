/*
 * Sets only the command id, since the request carries no fields.
 */
#include "ui/mall/MsgDef/stMallGetAllItemEncoder.h"

namespace ui::mall::MsgDef {

stMallGetAllItemEncoder::stMallGetAllItemEncoder() {
    setCmd(value);
}

}  // namespace ui::mall::MsgDef
