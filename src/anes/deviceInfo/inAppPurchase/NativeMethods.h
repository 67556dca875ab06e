// The names of the native purchase functions.
#pragma once

#include <string_view>

namespace anes::deviceInfo::inAppPurchase {

// Maps short names to the full native names, which carry the "IAP_" prefix. Spellings do not
// always follow deviceInfo's own methods: that class has IAP_Init and IAP_restorePurchases, while
// the names here are "IAP_init" and "IAP_restoreTransactions", so neither can be derived from the
// other.
struct NativeMethods {
    static constexpr std::string_view init = "IAP_init";
    static constexpr std::string_view canMakePayments = "IAP_canMakePayments";
    static constexpr std::string_view getProductInformation = "IAP_getProductInformation";
    static constexpr std::string_view getStoredProductInformation = "IAP_getStoredProductInformation";
    static constexpr std::string_view purchaseProduct = "IAP_purchaseProduct";
    static constexpr std::string_view finishTransaction = "IAP_finishTransaction";
    static constexpr std::string_view restoreTransactions = "IAP_restoreTransactions";
    static constexpr std::string_view getCurrentTransactions = "IAP_getCurrentTransactions";
    static constexpr std::string_view getStoredTransaction = "IAP_getStoredTransaction";
};

}  // namespace anes::deviceInfo::inAppPurchase
