// A payment transaction as the native side reports it (state: IAPTransactionState).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "rt/ByteArray.h"
#include "rt/Date.h"
#include "rt/Error.h"
#include "rt/Object.h"

namespace anes::deviceInfo::inAppPurchase {

class IAPTransaction : public rt::Object {
public:
    int productQuantity = 0;
    int state = 0;
    std::optional<std::string> id;
    std::optional<std::string> productId;
    std::optional<rt::Date> date;
    std::shared_ptr<rt::Error> error;
    std::shared_ptr<rt::ByteArray> receipt;
    std::shared_ptr<IAPTransaction> originalTransaction;

    // Traces the record as one text.
    void output() const;
    // That text.
    std::string outputText() const;

    void describeFields(rt::FieldVisitor& v) const override;
};

}  // namespace anes::deviceInfo::inAppPurchase
