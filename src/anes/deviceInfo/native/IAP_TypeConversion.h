// Converts the store's records into the script's purchase records, property by property: a
// property whose source value is absent is not set and keeps the record's default. Each answers
// 0 on success or a result code of the native interface (5 for a value that is absent).
#pragma once

#include <memory>

#include "anes/deviceInfo/native/StoreRecords.h"
#include "rt/Value.h"

namespace anes::deviceInfo::native {

class IAP_TypeConversion {
public:
    static constexpr int kOk = 0;
    static constexpr int kInvalidArgument = 5;

    // An IAPProduct.
    static int FREGetSKProduct(const StoreProduct* product, rt::Value& out);
    // An IAPTransaction ("error" only when failed, "receipt" only when purchased,
    // "originalTransaction" only when restored).
    static int FREGetSKTransaction(const StoreTransaction* transaction, rt::Value& out);
    // An Array of strings as a list of texts; the first element that is no string ends it
    // with its code.
    static int FREGetObjectAsSetOfStrings(const rt::Value& array, std::vector<std::string>& out);
};

}  // namespace anes::deviceInfo::native
