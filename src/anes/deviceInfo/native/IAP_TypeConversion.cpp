#include "anes/deviceInfo/native/IAP_TypeConversion.h"

#include <algorithm>

#include "anes/deviceInfo/inAppPurchase/IAPProduct.h"
#include "anes/deviceInfo/inAppPurchase/IAPTransaction.h"
#include "anes/deviceInfo/inAppPurchase/IAPTransactionState.h"
#include "rt/Array.h"

namespace anes::deviceInfo::native {

using inAppPurchase::IAPProduct;
using inAppPurchase::IAPTransaction;
using inAppPurchase::IAPTransactionState;

namespace {

// A script type mismatch of the native interface.
constexpr int kTypeMismatch = 3;

}  // namespace

int IAP_TypeConversion::FREGetSKProduct(const StoreProduct* product, rt::Value& out) {
    if (!product) return kInvalidArgument;
    auto p = std::make_shared<IAPProduct>();
    p->id = product->productIdentifier;
    if (product->localizedTitle) p->title = *product->localizedTitle;
    if (product->localizedDescription) p->desc = *product->localizedDescription;
    if (product->price) {
        p->price = *product->price;
        if (product->formattedPrice) p->formattedPrice = *product->formattedPrice;
    }
    if (product->priceLocale) p->priceLocale = *product->priceLocale;
    out = rt::Value(p);
    return kOk;
}

int IAP_TypeConversion::FREGetSKTransaction(const StoreTransaction* transaction, rt::Value& out) {
    if (!transaction) return kInvalidArgument;
    auto t = std::make_shared<IAPTransaction>();
    t->productId = transaction->productIdentifier;
    t->productQuantity = transaction->quantity;
    if (transaction->transactionIdentifier) t->id = *transaction->transactionIdentifier;
    if (transaction->transactionDate) t->date = rt::Date(*transaction->transactionDate);
    t->state = transaction->transactionState;
    if (t->state == IAPTransactionState::failed && transaction->error) {
        t->error = std::make_shared<rt::Error>(transaction->error->localizedDescription,
                                               transaction->error->code);
    }
    if (t->state == IAPTransactionState::purchased && transaction->transactionReceipt) {
        const std::string& r = *transaction->transactionReceipt;
        t->receipt = std::make_shared<rt::ByteArray>(r.data(), r.size());
    }
    if (t->state == IAPTransactionState::restored && transaction->originalTransaction) {
        rt::Value original;
        const int code = FREGetSKTransaction(transaction->originalTransaction.get(), original);
        if (code != kOk) return code;
        t->originalTransaction = original.instanceAs<IAPTransaction>();
    }
    out = rt::Value(t);
    return kOk;
}

int IAP_TypeConversion::FREGetObjectAsSetOfStrings(const rt::Value& array,
                                                   std::vector<std::string>& out) {
    if (array.isNullish()) return kInvalidArgument;
    if (!array.isArray()) return kTypeMismatch;
    const auto& a = *array.asArray();
    std::vector<std::string> texts;
    for (uint32_t i = 0; i < a.length(); ++i) {
        const rt::Value v = a.get(i);
        if (!v.isString()) return v.isNullish() ? kInvalidArgument : kTypeMismatch;
        // A set: each identifier once.
        if (std::find(texts.begin(), texts.end(), v.asString()) == texts.end())
            texts.push_back(v.asString());
    }
    out = std::move(texts);
    return kOk;
}

}  // namespace anes::deviceInfo::native
