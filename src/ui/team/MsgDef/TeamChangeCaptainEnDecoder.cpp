/*
 * Uses one name field for both directions; the direction decides whose name it holds.
 */
#include "ui/team/MsgDef/TeamChangeCaptainEnDecoder.h"

namespace ui::team::MsgDef {

TeamChangeCaptainEnDecoder::TeamChangeCaptainEnDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("szName", TYPE_STRING, network::Struct::_MAX_NAME_LEN);
    setCmd(value);
    read(data);
}

}  // namespace ui::team::MsgDef
