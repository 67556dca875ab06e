// A mall entry of the mall list (283 bytes, the fields of stMallItemBase). Made over a received
// array, it reads its bytes from the position and moves the position past them.
#pragma once

#include <memory>

#include "rt/ByteArray.h"
#include "ui/mall/StructDef/stMallItemBase.h"

namespace ui::mall::StructDef {

class stMallItem : public stMallItemBase {
public:
    explicit stMallItem(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::mall::StructDef
