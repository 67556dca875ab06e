// The event the device-information class dispatches on the application object: a status code as
// its type (not bubbling, not cancelable), a text (`data`, held in the base event's data as a
// text) and an object (`object`, null for the device statuses).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "anes/deviceInfo/inAppPurchase/InternalMessages.h"
#include "rt/Event.h"
#include "rt/Value.h"

namespace anes::deviceInfo {

class DeviceEvent : public rt::Event {
public:
    static constexpr std::string_view ANDROID_WINDOW_FOCUS_IN = "androidWindowFocusIn";
    static constexpr std::string_view ANDROID_WINDOW_FOCUS_OUT = "androidWindowFocusOut";
    static constexpr std::string_view NSLOG = "NSLOG";
    static constexpr std::string_view MUTE_CHANGE = "mutechange";
    static constexpr std::string_view NEWWORK_STATUS = "networkstatus";
    // The purchase codes, named as the purchase side names them.
    using Codes = inAppPurchase::InternalMessages;
    static constexpr std::string_view fetchProductsSuccess = Codes::fetchProductsSuccess;
    static constexpr std::string_view fetchProductsFailed = Codes::fetchProductsFailed;
    static constexpr std::string_view restoreTransactionsComplete = Codes::restoreTransactionsComplete;
    static constexpr std::string_view restoreTransactionsFailed = Codes::restoreTransactionsFailed;
    static constexpr std::string_view purchaseProductFailed = Codes::purchaseProductFailed;
    static constexpr std::string_view transactionPurchased = Codes::transactionPurchased;
    static constexpr std::string_view transactionFailed = Codes::transactionFailed;
    static constexpr std::string_view transactionRestored = Codes::transactionRestored;

    DeviceEvent(std::string_view type, std::string data, rt::Value object = rt::Value::null());

    // The text.
    std::string text() const { return data.toString(); }

    std::shared_ptr<rt::Event> clone() const override { return cloneOf(*this); }
    std::string toString() const override;

    rt::Value object;
};

}  // namespace anes::deviceInfo
