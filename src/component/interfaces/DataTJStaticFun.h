// The shared click hook: when set, K3Component::doClick calls it with the record id of every
// reported click.
#pragma once

#include "rt/Function.h"

namespace component::interfaces {

class DataTJStaticFun {
public:
    DataTJStaticFun() = delete;
    static inline rt::Function btnhandle;
};

}  // namespace component::interfaces
