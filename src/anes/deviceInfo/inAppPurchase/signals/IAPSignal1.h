// A purchase signal carrying one value. The value class is kept in `type`, as a name, and is
// not checked when dispatching.
#pragma once

#include <string>

#include "anes/deviceInfo/inAppPurchase/signals/SignalBase.h"
#include "rt/Value.h"

namespace anes::deviceInfo::inAppPurchase::signals {

class IAPSignal1 : public SignalBase {
public:
    explicit IAPSignal1(std::string type) : type(std::move(type)) {}

    // Calls each listener with the value.
    void dispatch(const rt::Value& value);

    std::string type;
};

}  // namespace anes::deviceInfo::inAppPurchase::signals
