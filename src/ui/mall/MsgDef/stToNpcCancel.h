// The answer to a shop action (0x0429, 10 bytes): the kind of action (16 for the mall) and the
// cancel code (0: done).
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::mall::MsgDef {

class stToNpcCancel : public network::Struct {
public:
    static constexpr int value = 0x0429;
    static constexpr int NPCTRADE_BUY_OBJECT = 1;
    static constexpr int NPCTRADE_SELL_OBJECT = 2;
    static constexpr int NPCTRADE_REPAIR_OBJECT = 4;
    static constexpr int NPCTRADE_ALLREPAIR_OBJECT = 8;

    explicit stToNpcCancel(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::mall::MsgDef
