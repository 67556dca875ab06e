/*
 * Builds the one-flag answer; the sender sets boAgree before sending it.
 */
#include "ui/business/MsgDef/TradeResponseEncoder.h"

namespace ui::business::MsgDef {

TradeResponseEncoder::TradeResponseEncoder() {
    AddProperty("boAgree", TYPE_BOOL);
    setCmd(value);
}

}  // namespace ui::business::MsgDef
