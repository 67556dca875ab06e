/*
 * Gives dispatchWith a call without arguments to make on the signal's listeners.
 */
#include "anes/deviceInfo/inAppPurchase/signals/IAPSignal0.h"

namespace anes::deviceInfo::inAppPurchase::signals {

void IAPSignal0::dispatch() {
    dispatchWith([](const rt::Function& listener) { listener(); });
}

}  // namespace anes::deviceInfo::inAppPurchase::signals
