// The status codes of the purchase side (the native side never sends "purchaseProductFailed").
#pragma once

#include <string_view>

namespace anes::deviceInfo::inAppPurchase {

// Names the codes as compile-time texts, each spelled exactly like its constant. The text is what
// has to agree with the native side, so renaming a constant changes nothing there, while altering
// its text would leave the native side's code without a match.
struct InternalMessages {
    static constexpr std::string_view fetchProductsSuccess = "fetchProductsSuccess";
    static constexpr std::string_view fetchProductsFailed = "fetchProductsFailed";
    static constexpr std::string_view restoreTransactionsComplete = "restoreTransactionsComplete";
    static constexpr std::string_view restoreTransactionsFailed = "restoreTransactionsFailed";
    static constexpr std::string_view purchaseProductFailed = "purchaseProductFailed";
    static constexpr std::string_view transactionPurchased = "transactionPurchased";
    static constexpr std::string_view transactionFailed = "transactionFailed";
    static constexpr std::string_view transactionRestored = "transactionRestored";
};

}  // namespace anes::deviceInfo::inAppPurchase
