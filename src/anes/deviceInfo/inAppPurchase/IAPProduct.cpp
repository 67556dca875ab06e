/*
 * Describes a product's fields to a visitor, turning absent texts into null values so that they
 * stay distinct from empty ones.
 */
#include "anes/deviceInfo/inAppPurchase/IAPProduct.h"

#include "rt/Value.h"

namespace anes::deviceInfo::inAppPurchase {

namespace {

rt::Value textOrNull(const std::optional<std::string>& s) {
    return s ? rt::Value(*s) : rt::Value::null();
}

}  // namespace

void IAPProduct::describeFields(rt::FieldVisitor& v) const {
    v.field("id", textOrNull(id));
    v.field("title", textOrNull(title));
    v.field("desc", textOrNull(desc));
    v.field("formattedPrice", textOrNull(formattedPrice));
    v.field("priceLocale", textOrNull(priceLocale));
    // Passed on without a null case: an unset price arrives as NaN.
    v.field("price", price);
}

}  // namespace anes::deviceInfo::inAppPurchase
