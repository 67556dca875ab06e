/*
 * Captures the caller's value by reference and has dispatchWith pass it to the listeners.
 */
#include "anes/deviceInfo/inAppPurchase/signals/IAPSignal1.h"

namespace anes::deviceInfo::inAppPurchase::signals {

void IAPSignal1::dispatch(const rt::Value& value) {
    dispatchWith([&](const rt::Function& listener) { listener(value); });
}

}  // namespace anes::deviceInfo::inAppPurchase::signals
