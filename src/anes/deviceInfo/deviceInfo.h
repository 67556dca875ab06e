// The game's single entry to the device-information extension ("com.vomira.deviceInfo"): a
// class of static members that opens the extension context on first use, tells which platform
// the game runs on, wraps every native device function in a guarded operation, and turns the
// extension's status events into trace lines, purchase signals and DeviceEvents dispatched on
// the application object (rt::Application::nativeApplication()).
//
// Platform tests answer from the platform profile's kind. On the desktop (isWindows) every
// device operation answers its fallback without asking the native side; so does every
// operation while no context can be opened (the substitute is off, or the profile has none).
// On this client the native side is the substitute of native/DeviceInfoExtension.h.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "anes/deviceInfo/inAppPurchase/IAPTransaction.h"
#include "anes/deviceInfo/inAppPurchase/signals/IAPSignal0.h"
#include "anes/deviceInfo/inAppPurchase/signals/IAPSignal1.h"
#include "rt/Dictionary.h"
#include "rt/DynamicObject.h"
#include "rt/Object.h"
#include "rt/Value.h"

namespace rt {
class ExtensionContext;
class StatusEvent;
}  // namespace rt

namespace anes::deviceInfo {

class deviceInfo : public rt::Object {
public:
    static constexpr const char* kExtensionID = "com.vomira.deviceInfo";

    // The class's members are static. An instance stands for the class where the game hands the
    // class around as a value (SystemUtil::deviceInfo).
    deviceInfo() = default;

    // ---- context and life cycle ----
    // The open context: opened on first use while none is open ("init deviceInfo when get
    // context" is traced each time it is missing); null when the extension is absent, and for
    // good after dispose().
    static std::shared_ptr<rt::ExtensionContext> context();
    static void setContext(std::shared_ptr<rt::ExtensionContext> context);
    // Whether a context is open.
    static bool isSupported();
    // Disposes the context and removes every listener of the purchase signals. Later operations
    // take their fallbacks; the context is not opened again.
    static void dispose();
    static void onResume();
    static void GPS_Init();
    // Whether init() opened a context that was not disposed.
    static bool initialised();

    // ---- platform tests (from the profile's kind, computed once) ----
    static bool isIOS();
    static bool isAndroid();
    // The desktop build, as on both desktop systems.
    static bool isWindows();
    // The first three characters of the runtime's version text ("IOS", "WIN", "AND").
    static std::string sPlatform();

    // ---- device values: fallbacks on the desktop or without a context ----
    // A property-list value; "".
    static std::string getBundleInfo(const std::string& key);
    // The bundle identifier, cached once known; on the desktop or without a context the
    // application's id. A null answer gives "" and is asked again next time.
    static std::string getAppID();
    static std::string getIDFV();                // ""
    static std::string getADIdentifier();        // ""
    static std::string getDeviceBuildVersion();  // "" always: the native side has no such function
    static std::string getDeviceModel();         // ""
    static bool getDeviceMute();                 // false
    static uint32_t getSystemTime();             // 0
    // "context is null" as fallback. A native answer that is no text gives "".
    static std::string getDevicePower();
    static std::string getHardware();
    static std::string getOSVersion();
    static std::string getDeviceid();
    static std::string getIMSI();
    static std::string getMacAddress();
    // The native text split at each "|"; none as fallback or when the answer is no text.
    static std::optional<std::vector<std::string>> getLongitude();
    static std::optional<std::vector<std::string>> getBaseStation();
    static void getNetworkStatus(const std::string& value);
    // The runtime's operating-system text.
    static std::string getOS();

    // ---- Android-only: false or 0 unless on Android with a context whose table has them ----
    static bool leanMode();
    static bool immersiveMode(int value);
    static bool showSystemUI();
    static bool showUnderSystemUI();
    static bool isImmersiveModeSupported();
    static int immersiveWidth();
    static int immersiveHeight();
    static int Width();
    static int Height();

    // ---- status events ----
    // The context's "status" listener.
    static void onDeviceStatus(rt::StatusEvent& event);

    // ---- purchases ("ready": on iOS with a context) ----
    static const std::shared_ptr<inAppPurchase::signals::IAPSignal1>& productInformationReceived();
    static const std::shared_ptr<inAppPurchase::signals::IAPSignal0>& productInformationFailed();
    static const std::shared_ptr<inAppPurchase::signals::IAPSignal0>& restoreTransactionsComplete();
    static const std::shared_ptr<inAppPurchase::signals::IAPSignal1>& restoreTransactionsFailed();
    // transaction id -> IAPTransaction not yet finished
    static const std::shared_ptr<rt::Dictionary>& completePurchases();
    static const std::shared_ptr<rt::Dictionary>& failedPurchases();
    static const std::shared_ptr<rt::Dictionary>& restoredPurchases();

    static void IAP_Init();
    static bool IAP_canMakePayments();
    // The identifiers as separate values, or one Array of them.
    static void IAP_getProducts(const std::vector<rt::Value>& ids);
    static void IAP_purchaseProduct(const std::string& productId, int quantity);
    static bool IAP_finishTransaction(const std::string& transactionId);
    static void IAP_restorePurchases();
    static rt::Value IAP_getCurrentTransactions();
    static rt::Value IAP_getReturnedProducts(const std::string& key);
    static std::shared_ptr<inAppPurchase::IAPTransaction> IAP_getReturnedTransaction(const std::string& key);
    static void finishCompletePurchases();
    static void finishFailedPurchases();
    static void finishRestoredPurchases();

    // ---- analytics: nothing on the desktop or without a context ----
    static void data_init();
    static void data_register(const std::string& account);
    static void data_roleData(const rt::Value& data);
    // Keeps the order under its "orderId" for data_payfinish.
    static void data_paystart(const std::shared_ptr<rt::DynamicObject>& order);
    // Reports the last order given to data_paystart as finished, once.
    static void data_payfinish();
    // Reports that order as finished, once; an order never started or already reported is
    // left alone.
    static void data_payfinish(const std::string& orderId);
    static void data_quest(const rt::Value& data);
    static void data_event(const std::string& name, const rt::Value& data);
    // The role data the caller fills (_id, zoneId, zoneName, roleName, roleId, ...).
    static const std::shared_ptr<rt::DynamicObject>& roleData();
    // Reports the role as entering a server once it is complete, later changes with an empty
    // "_id".
    static void checkExtendData();
    // Reports the role data with defaults for what is missing and the server tag taken off the
    // role's name.
    static void setExtRoleData();
    // The role name without the server tag in front: "[S12]Knight" gives "Knight", the text
    // between the first "]" and the next one (or the end); a name whose text there is empty
    // stays as it is.
    static std::string withoutServerTag(const std::string& name);
    // The analytics statics.
    static bool boEnterServer();
    static const std::string& lastOrderID();

    // Forgets the class's state, as a new process would have it (tests switch profiles).
    static void reset();

private:
    struct State;
    // The class's state, initialised (the context opened) on first use; raw() without that.
    static State& st();
    static State& raw();
    static State*& statePtr();
    static void init();
    static void fetchProductInformation(const std::vector<rt::Value>& ids);
    static void finishPurchases(const std::shared_ptr<rt::Dictionary>& purchases, const char* what);
    static void purchaseStatus(const rt::StatusEvent& event);
};

}  // namespace anes::deviceInfo
