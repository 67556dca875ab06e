#include "ui/friend/MsgDef/stRelationGetList.h"

namespace ui::friend_::MsgDef {

stRelationGetList::stRelationGetList() {
    AddProperty("btType", TYPE_INT);
    setCmd(value);
}

}  // namespace ui::friend_::MsgDef
