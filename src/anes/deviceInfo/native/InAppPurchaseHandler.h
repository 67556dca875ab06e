// The purchase half of the device-information substitute: a fake store with a scripted
// catalogue and outcomes, its payment queue, and the key store that holds each store answer
// until the script side fetches it once.
//
// Like a phone's store, the fake answers from another thread: products answers, transaction
// updates and restores are stored and reported (through `send`) on the extension host's
// background thread, so the key store, the held products and the payment queue are guarded by
// a lock of their own. Everything else runs on the main thread, inside native calls.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "anes/deviceInfo/native/StoreRecords.h"
#include "rt/Value.h"

namespace rt {
class Settings;
}

namespace anes::deviceInfo::native {

// The store's set-up, from the substitute's "store" settings:
//   "canMakePayments"  whether payments are allowed (default true)
//   "products"         the catalogue: [{"id", "title", "desc", "price", "priceLocale",
//                      "formattedPrice"}]; a missing formattedPrice is the price with two
//                      decimals
//   "restorable"       transactions completed before: [{"id", "productId", "quantity"}]
//   "failure"          the error of a failing request: {"code", "message"}
struct StoreSetup {
    bool canMakePayments = true;
    std::vector<StoreProduct> catalogue;
    std::vector<StoreTransaction> restorable;
    StoreError failure{0, "Cannot connect to the store"};

    static StoreSetup fromSettings(const rt::Settings& store);
};

class InAppPurchaseHandler : public std::enable_shared_from_this<InAppPurchaseHandler> {
public:
    // Sends a status event (code, level); called from the background thread.
    using Send = std::function<void(std::string code, std::string level)>;
    // Writes one log line of the extension; any thread.
    using Log = std::function<void(std::string text)>;

    InAppPurchaseHandler(Send send, Log log, StoreSetup setup);

    bool canMakePayments() const { return setup_.canMakePayments; }
    // Starts one products request; "fetchProductsSuccess" (or "fetchProductsFailed") follows.
    void getProductInformationForIds(std::vector<std::string> ids, bool failing);
    // The products of the answer stored under the key, which is removed; null when the key is
    // unknown or its answer has no product list.
    rt::Value getStoredProductInformation(const std::string& key);
    // A new payment; its transaction is reported purchased (or failed) later.
    void purchaseProduct(const std::string& productId, int quantity, bool failing, double nowMs);
    // Finishes the queued transaction of that id, or the restored one whose original has it.
    bool finishTransaction(const std::string& transactionId);
    // Restores the completed transactions, then "restoreTransactionsComplete".
    void restoreTransactions(bool failing, double nowMs);
    // Every transaction in the payment queue.
    rt::Value getCurrentTransactions();
    // The transaction stored under the key, which is removed; null otherwise.
    rt::Value getStoredTransaction(const std::string& key);

    // For tests: replaces (or adds) a catalogue product; the product the store holds for an id
    // after its answers; the ids finished so far.
    void setCatalogueProduct(StoreProduct product);
    std::optional<StoreProduct> heldProduct(const std::string& productId) const;
    std::vector<std::string> finishedTransactions() const;

private:
    using Stored = std::variant<StoreProductsResponse, std::shared_ptr<const StoreTransaction>>;

    // Both with mu_ held.
    std::string storeReturnObject(Stored object);
    std::optional<Stored> getReturnObject(const std::string& key);
    void reportTransaction(std::shared_ptr<const StoreTransaction> t);
    std::string newTransactionId();

    Send send_;
    Log log_;
    const StoreSetup setup_;
    uint64_t transactions_ = 0;  // main thread

    mutable std::mutex mu_;
    std::vector<StoreProduct> catalogue_;
    std::map<std::string, Stored> returnObjects_;
    std::map<std::string, StoreProduct> products_;
    std::vector<std::shared_ptr<const StoreTransaction>> queue_;
    std::vector<std::string> finished_;
};

}  // namespace anes::deviceInfo::native
