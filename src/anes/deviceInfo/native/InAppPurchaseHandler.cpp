#include "anes/deviceInfo/native/InAppPurchaseHandler.h"

#include <cmath>

#include "anes/deviceInfo/inAppPurchase/IAPTransactionState.h"
#include "anes/deviceInfo/native/IAP_TypeConversion.h"
#include "rt/Array.h"
#include "rt/Convert.h"
#include "rt/DynamicObject.h"
#include "rt/ExtensionHost.h"
#include "rt/Json.h"
#include "rt/Random.h"
#include "rt/Settings.h"

namespace anes::deviceInfo::native {

using inAppPurchase::IAPTransactionState;

namespace {

std::optional<std::string> textAt(const rt::Settings::Json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return std::nullopt;
    return it->is_string() ? it->get<std::string>() : it->dump();
}

}  // namespace

StoreSetup StoreSetup::fromSettings(const rt::Settings& store) {
    StoreSetup s;
    s.canMakePayments = store.getBool("canMakePayments", true);
    if (const auto* list = store.find("products"); list && list->is_array()) {
        for (const auto& p : *list) {
            if (!p.is_object()) continue;
            StoreProduct product;
            product.productIdentifier = textAt(p, "id").value_or("");
            product.localizedTitle = textAt(p, "title");
            product.localizedDescription = textAt(p, "desc");
            if (auto it = p.find("price"); it != p.end() && it->is_number()) {
                product.price = it->get<double>();
                product.formattedPrice = textAt(p, "formattedPrice");
                if (!product.formattedPrice) product.formattedPrice = rt::toFixed(*product.price, 2);
            }
            product.priceLocale = textAt(p, "priceLocale");
            s.catalogue.push_back(std::move(product));
        }
    }
    if (const auto* list = store.find("restorable"); list && list->is_array()) {
        for (const auto& t : *list) {
            if (!t.is_object()) continue;
            StoreTransaction original;
            original.transactionIdentifier = textAt(t, "id");
            original.productIdentifier = textAt(t, "productId").value_or("");
            if (auto it = t.find("quantity"); it != t.end() && it->is_number_integer())
                original.quantity = it->get<int>();
            original.transactionState = IAPTransactionState::purchased;
            s.restorable.push_back(std::move(original));
        }
    }
    s.failure.code = store.getInt("failure.code", s.failure.code);
    s.failure.localizedDescription = store.getString("failure.message", s.failure.localizedDescription);
    return s;
}

InAppPurchaseHandler::InAppPurchaseHandler(Send send, Log log, StoreSetup setup)
    : send_(std::move(send)), log_(std::move(log)), setup_(std::move(setup)),
      catalogue_(setup_.catalogue) {}

std::string InAppPurchaseHandler::storeReturnObject(Stored object) {
    // A pseudo-random non-negative integer, drawn again while in use.
    std::string key;
    do {
        key = std::to_string(static_cast<int32_t>(std::floor(rt::Random::global().next() * 2147483647.0)));
    } while (returnObjects_.count(key));
    returnObjects_.emplace(key, std::move(object));
    return key;
}

std::optional<InAppPurchaseHandler::Stored> InAppPurchaseHandler::getReturnObject(const std::string& key) {
    auto it = returnObjects_.find(key);
    if (it == returnObjects_.end()) return std::nullopt;
    Stored object = std::move(it->second);
    returnObjects_.erase(it);
    return object;
}

void InAppPurchaseHandler::getProductInformationForIds(std::vector<std::string> ids, bool failing) {
    auto self = shared_from_this();
    rt::ExtensionHost::instance().runInBackground([self, ids = std::move(ids), failing] {
        if (failing) {
            self->send_("fetchProductsFailed", self->setup_.failure.localizedDescription);
            return;
        }
        std::string key;
        {
            std::lock_guard<std::mutex> lock(self->mu_);
            StoreProductsResponse response;
            response.products.emplace();
            for (const auto& id : ids) {
                bool found = false;
                for (const auto& p : self->catalogue_) {
                    if (p.productIdentifier != id) continue;
                    response.products->push_back(p);
                    self->products_[id] = p;  // a later answer replaces the product held
                    found = true;
                    break;
                }
                if (!found) response.invalidProductIdentifiers.push_back(id);
            }
            key = self->storeReturnObject(std::move(response));
        }
        self->send_("fetchProductsSuccess", key);
    });
}

rt::Value InAppPurchaseHandler::getStoredProductInformation(const std::string& key) {
    std::optional<Stored> object;
    {
        std::lock_guard<std::mutex> lock(mu_);
        object = getReturnObject(key);
    }
    const auto* response = object ? std::get_if<StoreProductsResponse>(&*object) : nullptr;
    if (!response || !response->products) return rt::Value::null();
    const auto& products = *response->products;
    return rt::Value(rt::buildNativeArray(products.size(), [&](size_t i, rt::Value& out) {
        return IAP_TypeConversion::FREGetSKProduct(&products[i], out);
    }));
}

std::string InAppPurchaseHandler::newTransactionId() {
    return std::to_string(1000000000000000ull + ++transactions_);
}

void InAppPurchaseHandler::reportTransaction(std::shared_ptr<const StoreTransaction> t) {
    auto self = shared_from_this();
    rt::ExtensionHost::instance().runInBackground([self, t = std::move(t)] {
        std::string key;
        std::string code;
        {
            std::lock_guard<std::mutex> lock(self->mu_);
            self->queue_.push_back(t);
            switch (t->transactionState) {
            case IAPTransactionState::purchased: code = "transactionPurchased"; break;
            case IAPTransactionState::failed: code = "transactionFailed"; break;
            case IAPTransactionState::restored: code = "transactionRestored"; break;
            default: return;  // purchasing: nothing yet
            }
            // A failed transaction without an identifier is reported without being stored.
            if (t->transactionState != IAPTransactionState::failed || t->transactionIdentifier)
                key = self->storeReturnObject(t);
        }
        self->send_(code, key);
    });
}

void InAppPurchaseHandler::purchaseProduct(const std::string& productId, int quantity, bool failing,
                                           double nowMs) {
    auto t = std::make_shared<StoreTransaction>();
    t->productIdentifier = productId;
    t->quantity = quantity;
    t->transactionIdentifier = newTransactionId();
    t->transactionDate = nowMs;
    if (failing) {
        t->transactionState = IAPTransactionState::failed;
        t->error = setup_.failure;
    } else {
        t->transactionState = IAPTransactionState::purchased;
        auto receipt = std::make_shared<rt::DynamicObject>();
        receipt->set("transaction-id", *t->transactionIdentifier);
        receipt->set("product-id", productId);
        receipt->set("quantity", quantity);
        t->transactionReceipt = rt::JSON::stringify(rt::Value(receipt));
    }
    reportTransaction(std::move(t));
}

bool InAppPurchaseHandler::finishTransaction(const std::string& transactionId) {
    std::lock_guard<std::mutex> lock(mu_);
    for (auto it = queue_.begin(); it != queue_.end(); ++it) {
        const StoreTransaction& t = **it;
        const bool own = t.transactionIdentifier == transactionId;
        const bool original = t.transactionState == IAPTransactionState::restored &&
                              t.originalTransaction &&
                              t.originalTransaction->transactionIdentifier == transactionId;
        if (!own && !original) continue;
        queue_.erase(it);
        finished_.push_back(transactionId);
        return true;
    }
    return false;
}

void InAppPurchaseHandler::restoreTransactions(bool failing, double nowMs) {
    if (failing) {
        auto self = shared_from_this();
        rt::ExtensionHost::instance().runInBackground([self] {
            self->send_("restoreTransactionsFailed", self->setup_.failure.localizedDescription);
        });
        return;
    }
    for (const auto& original : setup_.restorable) {
        auto t = std::make_shared<StoreTransaction>();
        t->productIdentifier = original.productIdentifier;
        t->quantity = original.quantity;
        t->transactionIdentifier = newTransactionId();
        t->transactionDate = nowMs;
        t->transactionState = IAPTransactionState::restored;
        t->originalTransaction = std::make_shared<StoreTransaction>(original);
        reportTransaction(std::move(t));
    }
    auto self = shared_from_this();
    rt::ExtensionHost::instance().runInBackground([self] { self->send_("restoreTransactionsComplete", ""); });
}

rt::Value InAppPurchaseHandler::getCurrentTransactions() {
    std::vector<std::shared_ptr<const StoreTransaction>> queue;
    {
        std::lock_guard<std::mutex> lock(mu_);
        queue = queue_;
    }
    return rt::Value(rt::buildNativeArray(queue.size(), [&](size_t i, rt::Value& out) {
        return IAP_TypeConversion::FREGetSKTransaction(queue[i].get(), out);
    }));
}

rt::Value InAppPurchaseHandler::getStoredTransaction(const std::string& key) {
    std::optional<Stored> object;
    {
        std::lock_guard<std::mutex> lock(mu_);
        object = getReturnObject(key);
    }
    const auto* t = object ? std::get_if<std::shared_ptr<const StoreTransaction>>(&*object) : nullptr;
    if (!t) {
        log_("getStoredTransaction transaction is null");
        return rt::Value::null();
    }
    rt::Value out;
    const int code = IAP_TypeConversion::FREGetSKTransaction(t->get(), out);
    log_(code == IAP_TypeConversion::kOk ? "getStoredTransaction converter success"
                                         : "getStoredTransaction converter fail");
    return code == IAP_TypeConversion::kOk ? out : rt::Value::null();
}

void InAppPurchaseHandler::setCatalogueProduct(StoreProduct product) {
    std::lock_guard<std::mutex> lock(mu_);
    for (auto& p : catalogue_) {
        if (p.productIdentifier == product.productIdentifier) {
            p = std::move(product);
            return;
        }
    }
    catalogue_.push_back(std::move(product));
}

std::optional<StoreProduct> InAppPurchaseHandler::heldProduct(const std::string& productId) const {
    std::lock_guard<std::mutex> lock(mu_);
    auto it = products_.find(productId);
    if (it == products_.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> InAppPurchaseHandler::finishedTransactions() const {
    std::lock_guard<std::mutex> lock(mu_);
    return finished_;
}

}  // namespace anes::deviceInfo::native
