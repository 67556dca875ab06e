/*
 * Renders a transaction in two ways: as indented text for the trace, and as named fields for a
 * visitor. Both read the record without changing it. Absent values become the word "null" in the
 * text and a null value in the fields.
 */
#include "anes/deviceInfo/inAppPurchase/IAPTransaction.h"

#include "rt/Log.h"
#include "rt/Value.h"

namespace anes::deviceInfo::inAppPurchase {

namespace {

std::string text(const std::optional<std::string>& s) { return s ? *s : "null"; }
std::string text(const std::optional<rt::Date>& d) { return d ? d->toString() : "null"; }

}  // namespace

std::string IAPTransaction::outputText() const {
    std::string out = "\n  id: " + text(id) + "\n    product: " + text(productId) +
                      "\n    quantity: " + std::to_string(productQuantity) +
                      "\n    state: " + std::to_string(state) + "\n    date: " + text(date);
    if (error)
        out += "\n    error: " + std::to_string(error->errorID()) + ", " + error->message();
    // Only the receipt's length is written, not its bytes.
    if (receipt) out += "\n    receipt received, length " + std::to_string(receipt->length());
    if (originalTransaction) {
        const IAPTransaction& o = *originalTransaction;
        // Written out by hand instead of through outputText(), so the nesting stops at one level:
        // the original's own error, receipt and originalTransaction are left out.
        out += "\n    originalTransaction: \n    id: " + text(o.id) +
               "\n      product: " + text(o.productId) +
               "\n      quantity: " + std::to_string(o.productQuantity) +
               "\n      state: " + std::to_string(o.state) + "\n      date: " + text(o.date);
    }
    return out;
}

void IAPTransaction::output() const { rt::trace(outputText()); }

void IAPTransaction::describeFields(rt::FieldVisitor& v) const {
    v.field("productQuantity", productQuantity);
    v.field("state", state);
    v.field("id", id ? rt::Value(*id) : rt::Value::null());
    v.field("productId", productId ? rt::Value(*productId) : rt::Value::null());
    v.field("date", date ? rt::Value(date->getTime()) : rt::Value::null());
    // The visitor gets the message alone; the error's number appears only in outputText().
    v.field("error", error ? rt::Value(error->message()) : rt::Value::null());
    v.field("receipt", receipt ? rt::Value(receipt) : rt::Value::null());
    v.field("originalTransaction",
            originalTransaction ? rt::Value(originalTransaction) : rt::Value::null());
}

}  // namespace anes::deviceInfo::inAppPurchase
