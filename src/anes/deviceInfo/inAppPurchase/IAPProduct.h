// A store product as the native side reports it. Texts are absent (null) until set; the price
// is NaN until set.
#pragma once

#include <cmath>
#include <optional>
#include <string>

#include "rt/Object.h"

namespace anes::deviceInfo::inAppPurchase {

class IAPProduct : public rt::Object {
public:
    std::optional<std::string> id;
    std::optional<std::string> title;
    std::optional<std::string> desc;
    std::optional<std::string> formattedPrice;
    std::optional<std::string> priceLocale;
    double price = NAN;

    void describeFields(rt::FieldVisitor& v) const override;
};

}  // namespace anes::deviceInfo::inAppPurchase
