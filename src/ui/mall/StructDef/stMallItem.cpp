/*
 * Reads one entry's fixed part when given data; without data nothing is read.
 */
#include "ui/mall/StructDef/stMallItem.h"

#include "network/CountedTail.h"

namespace ui::mall::StructDef {

stMallItem::stMallItem(const std::shared_ptr<rt::ByteArray>& data) {
    if (data) network::CountedTail::readFixedPart(*this, data);
}

}  // namespace ui::mall::StructDef
