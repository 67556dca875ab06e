/*
 * Declares both names, the verdict and a result code, the fields of a join answer without the team
 * id, then sets the id and reads.
 */
#include "ui/team/MsgDef/TeamReplyCaptainEnDecoder.h"

namespace ui::team::MsgDef {

TeamReplyCaptainEnDecoder::TeamReplyCaptainEnDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("szName", TYPE_STRING, network::Struct::_MAX_NAME_LEN);
    AddProperty("szMasterName", TYPE_STRING, network::Struct::_MAX_NAME_LEN);
    AddProperty("boAllow", TYPE_BOOL);
    AddProperty("btErrorCode", TYPE_BYTE);
    setCmd(value);
    read(data);
}

}  // namespace ui::team::MsgDef
