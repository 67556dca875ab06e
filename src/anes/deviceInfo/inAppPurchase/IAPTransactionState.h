// The states of a payment transaction, as the native side numbers them.
#pragma once

namespace anes::deviceInfo::inAppPurchase {

struct IAPTransactionState {
    static constexpr int purchasing = 0;
    static constexpr int purchased = 1;
    static constexpr int failed = 2;
    static constexpr int restored = 3;
};

}  // namespace anes::deviceInfo::inAppPurchase
