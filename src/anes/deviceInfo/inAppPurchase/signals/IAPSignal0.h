// A purchase signal without a value.
#pragma once

#include "anes/deviceInfo/inAppPurchase/signals/SignalBase.h"

namespace anes::deviceInfo::inAppPurchase::signals {

class IAPSignal0 : public SignalBase {
public:
    // Calls each listener without arguments.
    void dispatch();
};

}  // namespace anes::deviceInfo::inAppPurchase::signals
