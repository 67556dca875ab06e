/*
 * Binds two location records into the move message, so the raw bytes and the typed locations stay
 * one message in both directions.
 */
#include "ui/bagsystem/MsgDef/stCretProcessingItemEndecoder.h"

#include "ui/StrongEqManager.h"

namespace ui::bagsystem::MsgDef {

stCretProcessingItemEndecoder::stCretProcessingItemEndecoder(
    const std::shared_ptr<rt::ByteArray>& data)
    : srcitemlocation(std::make_shared<StructDefines::stItemLocation>()),
      destitemlocation(std::make_shared<StructDefines::stItemLocation>()) {
    AddProperty("nErrorCode", TYPE_INT);
    AddProperty("dwtmpid", TYPE_DWORD);
    AddProperty("i64ItemId", TYPE_INT64);
    // Both locations exist before this point, as their size() gives the field lengths: 8 + 4 + 4 +
    // 8 + 3 + 3 = 30.
    AddProperty("srcLocation", TYPE_BYTES, srcitemlocation->size(), srcitemlocation);
    AddProperty("destLocation", TYPE_BYTES, destitemlocation->size(), destitemlocation);
    read(data);
    setCmd(value);
}

void stCretProcessingItemEndecoder::send() {
    // Raised before the bytes go out, so the flag is already set when an answer arrives.
    StrongEqManager::Instance()->isChangeEq = true;
    Struct::send();
}

void stCretProcessingItemEndecoder::Clear() {
    Struct::Clear();
    // Both pointers are null afterwards; the location setters dereference them and so belong
    // before Clear.
    srcitemlocation.reset();
    destitemlocation.reset();
}

void stCretProcessingItemEndecoder::copyInto(StructDefines::stItemLocation& to,
                                             StructDefines::stItemLocation& from) {
    // Copies bytes instead of swapping the pointer, so the record bound in the constructor remains
    // the message's own.
    to.read(from.data());
}

}  // namespace ui::bagsystem::MsgDef
