// What the substitute's store keeps: products, payment transactions and products answers, as
// plain records that the store's background thread may build and hand over.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace anes::deviceInfo::native {

struct StoreError {
    int code = 0;
    std::string localizedDescription;
};

struct StoreProduct {
    std::string productIdentifier;
    std::optional<std::string> localizedTitle;
    std::optional<std::string> localizedDescription;
    std::optional<double> price;
    // The currency text of the price in the price locale.
    std::optional<std::string> formattedPrice;
    std::optional<std::string> priceLocale;
};

struct StoreTransaction {
    std::string productIdentifier;
    int quantity = 1;
    std::optional<std::string> transactionIdentifier;
    std::optional<double> transactionDate;  // ms since 1970
    int transactionState = 0;
    std::optional<StoreError> error;
    std::optional<std::string> transactionReceipt;
    std::shared_ptr<const StoreTransaction> originalTransaction;
};

struct StoreProductsResponse {
    // Absent when the answer carries no product list.
    std::optional<std::vector<StoreProduct>> products;
    std::vector<std::string> invalidProductIdentifiers;
};

}  // namespace anes::deviceInfo::native
